#include "math_lib/characters.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using math_lib::unicode::decimal_digit_value;
using math_lib::unicode::is_printable;
using math_lib::unicode::is_white_space;

std::string code_point_name(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

struct CharCase {
    char32_t cp;
    int digit;  // -1: not a decimal digit
    bool white_space;
    bool printable;
};

TEST(Unicode, ClassifiesCodePoints) {
    const std::vector<CharCase> cases = {
        // ASCII digits and their neighbours.
        {U'0', 0, false, true},
        {U'5', 5, false, true},
        {U'9', 9, false, true},
        {U'/', -1, false, true},
        {U':', -1, false, true},
        {U'a', -1, false, true},
        // Arabic-Indic: whole run plus both outer neighbours.
        {0x065F, -1, false, true},
        {0x0660, 0, false, true},
        {0x0665, 5, false, true},
        {0x0669, 9, false, true},
        {0x066A, -1, false, true},
        // Devanagari.
        {0x0966, 0, false, true},
        {0x096F, 9, false, true},
        // Fullwidth.
        {0xFF10, 0, false, true},
        {0xFF19, 9, false, true},
        {0xFF1A, -1, false, true},
        // Mathematical digits: five back-to-back runs, so values wrap from 9 to 0 inside the block.
        {0x1D7CD, -1, false, false},
        {0x1D7CE, 0, false, true},
        {0x1D7D7, 9, false, true},
        {0x1D7D8, 0, false, true},
        {0x1D7E1, 9, false, true},
        {0x1D7F6, 0, false, true},
        {0x1D7FF, 9, false, true},
        {0x1D800, -1, false, true},
        // Osage, outside the BMP.
        {0x104A0, 0, false, true},
        {0x104A9, 9, false, true},
        // Numeric but not Nd.
        {0x00B2, -1, false, true},  // superscript two
        {0x2160, -1, false, true},  // Roman numeral one
        // Kawi digits only arrive in Unicode 15.0.
        {0x11F50, -1, false, false},
        // Format characters look like space but are neither printable nor white space.
        {0x200B, -1, false, false},
        {0xFEFF, -1, false, false},
        {0x180E, -1, false, false},
        // Unassigned, with assigned neighbours on both sides.
        {0x0377, -1, false, true},
        {0x0378, -1, false, false},
        {0x0379, -1, false, false},
        {0x037A, -1, false, true},
        // Private use, surrogates and the edges of the code space.
        {0xE000, -1, false, false},
        {0xF8FF, -1, false, false},
        {0xF900, -1, false, true},
        {0xF0000, -1, false, false},
        {0xD7FF, -1, false, false},
        {0xD800, -1, false, false},
        {0xDFFF, -1, false, false},
        {0x10FFFF, -1, false, false},
        // Controls.
        {0x0000, -1, false, false},
        {0x001B, -1, false, false},
        {0x007F, -1, false, false},
        // Printable letters, symbols and emoji.
        {U'!', -1, false, true},
        {0x00E9, -1, false, true},
        {0x1F600, -1, false, true},
        // Every white space code point; the C0/C1 ones are controls and so not printable.
        {0x0009, -1, true, false},
        {0x000A, -1, true, false},
        {0x000B, -1, true, false},
        {0x000C, -1, true, false},
        {0x000D, -1, true, false},
        {0x001C, -1, true, false},
        {0x001D, -1, true, false},
        {0x001E, -1, true, false},
        {0x001F, -1, true, false},
        {0x0020, -1, true, true},
        {0x0085, -1, true, false},
        {0x00A0, -1, true, true},
        {0x1680, -1, true, true},
        {0x2000, -1, true, true},
        {0x2001, -1, true, true},
        {0x2002, -1, true, true},
        {0x2003, -1, true, true},
        {0x2004, -1, true, true},
        {0x2005, -1, true, true},
        {0x2006, -1, true, true},
        {0x2007, -1, true, true},
        {0x2008, -1, true, true},
        {0x2009, -1, true, true},
        {0x200A, -1, true, true},
        {0x2028, -1, true, true},
        {0x2029, -1, true, true},
        {0x202F, -1, true, true},
        {0x205F, -1, true, true},
        {0x3000, -1, true, true},
        // Beyond Unicode: values a bad UTF-8/UTF-32 decode might hand over.
        {0x110000, -1, false, false},
        {0x7FFFFFFF, -1, false, false},
        {0xFFFFFFFF, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(code_point_name(c.cp));
        EXPECT_EQ(decimal_digit_value(c.cp), c.digit);
        EXPECT_EQ(is_white_space(c.cp), c.white_space);
        EXPECT_EQ(is_printable(c.cp), c.printable);
        // The installed interface classifies as the library does inside.
        EXPECT_EQ(math_lib::is_white_space(c.cp), c.white_space);
        EXPECT_EQ(math_lib::is_printable(c.cp), c.printable);
    }
}

// The installed decoder, as a program walks a line with it: each form a decoder may get wrong.
TEST(Unicode, InstalledDecoderIsStrict) {
    struct DecodeCase {
        std::string_view text;
        std::size_t pos;
        char32_t code_point;  // when valid
        std::size_t length;  // 0: not valid UTF-8 at pos
    };
    const std::vector<DecodeCase> cases = {
        {"a", 0, U'a', 1},
        {"a\u00e9", 1, 0xE9, 2},
        {"\u20ac", 0, 0x20AC, 3},
        {"\U0010ffff", 0, 0x10FFFF, 4},
        {"\xff", 0, 0, 0},  // never a UTF-8 byte
        {"\x80", 0, 0, 0},  // a continuation alone
        {"\xc0\x80", 0, 0, 0},  // overlong NUL
        {"\xe0\x9f\xbf", 0, 0, 0},  // overlong U+07FF
        {"\xed\xa0\x80", 0, 0, 0},  // the surrogate U+D800
        {"\xf4\x90\x80\x80", 0, 0, 0},  // beyond U+10FFFF
        {"x\xe2\x82", 1, 0, 0},  // cut short at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const math_lib::Utf8Character d = math_lib::decode_utf8(c.text, c.pos);
        EXPECT_EQ(d.length, c.length);
        if (c.length != 0) {
            EXPECT_EQ(d.code_point, c.code_point);
        }
    }
}

// Digit values are derived from run starts, so a wrong start or an off-by-one
// in the lookup would break the 0..9 sequence somewhere in the code space.
TEST(Unicode, DigitsComeInCompleteAscendingRuns) {
    int expected = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const int value = decimal_digit_value(cp);
        if (value < 0) {
            ASSERT_EQ(expected, 0) << "run ends early before " << code_point_name(cp);
            continue;
        }
        ASSERT_EQ(value, expected) << "at " << code_point_name(cp);
        ASSERT_TRUE(is_printable(cp)) << "digit " << code_point_name(cp);
        expected = (expected + 1) % 10;
    }
}

// The encoder against the strict decoder: every character's form decodes whole to it, in the
// fewest bytes (the decoder refuses overlong forms).
TEST(Unicode, EveryCharacterEncodesToWhatDecodesBack) {
    std::string text;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp == 0xD800) cp = 0xE000;  // no surrogates
        text.clear();
        math_lib::unicode::append_utf8(text, cp);
        const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, 0);
        ASSERT_EQ(d.length, text.size()) << code_point_name(cp);
        ASSERT_EQ(d.code_point, cp) << code_point_name(cp);
    }
}

}  // namespace
