// The readers of the written notations: the records they give and the reasons they refuse.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;
using test_support::same;

namespace {

static_assert(std::is_base_of_v<std::invalid_argument, notation_error>);

using Reader = Value (*)(std::string_view);
Value nat_exp(std::string_view s) { return read_nat_exp_from_txt(s); }
Value root(std::string_view s) { return read_root_from_text(s); }
Value logarithm(std::string_view s) { return read_logarithm_from_text(s); }

Whole whole(const std::string& digits) { return *Whole::from_decimal(digits); }

// n copies of a piece of text.
std::string times(std::size_t n, const std::string& piece) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += piece;
    return s;
}

const std::string arabic_indic_one = "\xd9\xa1";  // U+0661

struct Accepted {
    Reader read;
    std::string text;
    Value expected;
};

void check(const std::vector<Accepted>& rows) {
    for (const Accepted& r : rows) {
        try {
            const Value got = r.read(r.text);
            EXPECT_TRUE(same(got, r.expected))
                << "'" << r.text << "' gave " << describe(got) << ", expected " << describe(r.expected);
        } catch (const notation_error& e) {
            ADD_FAILURE() << "'" << r.text << "' refused: " << e.what();
        }
    }
}

struct Refused {
    Reader read;
    std::string text;
    std::string message;
};

void check(const std::vector<Refused>& rows) {
    for (const Refused& r : rows) {
        try {
            const Value got = r.read(r.text);
            ADD_FAILURE() << "'" << r.text << "' gave " << describe(got) << ", expected: " << r.message;
        } catch (const notation_error& e) {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

TEST(NotationReaders, ExponentNotation) {
    check(std::vector<Accepted>{
        {nat_exp, "25e-3", NatExp(25, -3)},
        {nat_exp, "25E-3", NatExp(25, -3)},
        {nat_exp, " 25e-3 ", NatExp(25, -3)},
        {nat_exp, "1e5e7", NatExp(1, 5)},
        {nat_exp, "1e5e", NatExp(1, 5)},  // pieces after the second are not read
        {nat_exp, "1e5Ex", NatExp(1, 5)},
        {nat_exp, "+1_000e+0_3", NatExp(1000, 3)},
        {nat_exp, "-0e-0", NatExp(0, 0)},
        {nat_exp, "007e1", NatExp(7, 1)},
        {nat_exp, "1 e 5", NatExp(1, 5)},
        {nat_exp,
         "\x1c\x1f"
         "7e2\x1d\x1e",
         NatExp(7, 2)},  // U+001C to U+001F are white space
        {nat_exp,
         "\xc2\xa0"
         "7\xe3\x80\x80"
         "e\t2\xe2\x80\xa8",
         NatExp(7, 2)},  // U+00A0, U+3000, U+2028
        {nat_exp,
         "\xd9\xa3\xd9\xa5"
         "e"
         "\xe0\xa5\xa8",
         NatExp(35, 2)},  // Arabic-Indic 35, Devanagari 2
        {nat_exp,
         "1\xef\xbc\x92_\xf0\x9d\x9f\x91"
         "e1",
         NatExp(123, 1)},  // ASCII, fullwidth, mathematical
        {nat_exp, "-123456789012345678901234567890e1", NatExp(whole("-123456789012345678901234567890"), 1)},
    });
    check(std::vector<Refused>{
        {nat_exp, "12", "exponent notation '12': no 'e'"},
        {nat_exp, "", "exponent notation '': no 'e'"},
        {nat_exp, "e5", "exponent notation 'e5': not a whole number: ''"},
        {nat_exp, "1e", "exponent notation '1e': not a whole number: ''"},
        {nat_exp, "1.5e3", "exponent notation '1.5e3': not a whole number: '1.5'"},
        {nat_exp, "0x10e1", "exponent notation '0x10e1': not a whole number: '0x10'"},
        {nat_exp, "1e1.5", "exponent notation '1e1.5': not a whole number: '1.5'"},
        {nat_exp, "1__0e1", "exponent notation '1__0e1': not a whole number: '1__0'"},
        {nat_exp, "_1e1", "exponent notation '_1e1': not a whole number: '_1'"},
        {nat_exp, "1_e1", "exponent notation '1_e1': not a whole number: '1_'"},
        {nat_exp, "+_1e1", "exponent notation '+_1e1': not a whole number: '+_1'"},
        {nat_exp, "- 1e1", "exponent notation '- 1e1': not a whole number: '- 1'"},
        {nat_exp, "+-1e1", "exponent notation '+-1e1': not a whole number: '+-1'"},
        {nat_exp, "-e1", "exponent notation '-e1': not a whole number: '-'"},
        {nat_exp, "1 0e1", "exponent notation '1 0e1': not a whole number: '1 0'"},
        {nat_exp,
         "\xe2\x88\x92"
         "1e3",
         "exponent notation '\xe2\x88\x92"
         "1e3': not a whole number: '\xe2\x88\x92"
         "1'"},  // U+2212 is no sign
        {nat_exp,
         "\xc2\xb2"
         "e1",
         "exponent notation '\xc2\xb2"
         "e1': not a whole number: '\xc2\xb2'"},  // superscript two is no decimal digit
        {nat_exp,
         "1\xe2\x80\x8b"
         "e2",
         "exponent notation '1\\u200be2': not a whole number: '1\\u200b'"},  // U+200B is no white space
        {nat_exp,
         "\x01"
         "e1\n",
         "exponent notation '\\x01e1\\x0a': not a whole number: '\\x01'"},
        {nat_exp, "it'se1", "exponent notation \"it'se1\": not a whole number: \"it's\""},
        {nat_exp, "XE1", "exponent notation 'XE1': not a whole number: 'X'"},  // shown as written
        {nat_exp,
         "1\xff"
         "e2",
         "exponent notation '1\\xffe2': not valid UTF-8 at byte 1"},
        {nat_exp, "1e2\xe2\x80",
         "exponent notation '1e2\\xe2\\x80': not valid UTF-8 at byte 3"},  // cut short
    });
}

// A full lower-casing would map these capitals to letters that are no separator, digit, sign,
// underscore or white space either: each text is decided as with ASCII lower-casing.
TEST(NotationReaders, ExponentNotationLowersOnlyTheAsciiE) {
    check(std::vector<Accepted>{
        {nat_exp, "1E\xd9\xa2", NatExp(1, 2)},
    });
    check(std::vector<Refused>{
        {nat_exp,
         "1\xef\xbc\xa5"
         "5",
         "exponent notation '1\xef\xbc\xa5"
         "5': no 'e'"},  // fullwidth E
        {nat_exp,
         "1\xce\x95"
         "5",
         "exponent notation '1\xce\x95"
         "5': no 'e'"},  // Greek Epsilon
        {nat_exp,
         "\xc4\xb0"
         "e5",
         "exponent notation '\xc4\xb0"
         "e5': not a whole number: '\xc4\xb0'"},  // dotted I
        {nat_exp, "1e\xe2\x84\xaa",
         "exponent notation '1e\xe2\x84\xaa': not a whole number: '\xe2\x84\xaa'"},  // Kelvin sign
        {nat_exp, "1E\xc3\x89",
         "exponent notation '1E\xc3\x89': not a whole number: '\xc3\x89'"},  // E with acute
    });
}

TEST(NotationReaders, RootNotation) {
    check(std::vector<Accepted>{
        {root, "2_/9", Root(9, 2)},
        {root, "2_/9_/4", Root(9, 2)},
        {root, " 3 _/ 27\t", Root(27, 3)},
        {root, "-2_/1_0", Root(10, -2)},
        {root, "0_/0", Root(0, 0)},  // read as written: the record has no real value, but it is one
    });
    check(std::vector<Refused>{
        {root, "2/9", "root notation '2/9': no '_/'"},
        {root, "2_ /9", "root notation '2_ /9': no '_/'"},
        {root, "_/9", "root notation '_/9': not a whole number: ''"},
        {root, "2_/", "root notation '2_/': not a whole number: ''"},
        {root, "2_/_/9", "root notation '2_/_/9': not a whole number: ''"},
        {root, "2_/9.0", "root notation '2_/9.0': not a whole number: '9.0'"},
        {root, "2.0_/x", "root notation '2.0_/x': not a whole number: 'x'"},  // the value is read first
        {root, "2E_/9", "root notation '2E_/9': not a whole number: '2E'"},
    });
}

TEST(NotationReaders, LogarithmNotation) {
    check(std::vector<Accepted>{
        {logarithm, "3log2(8)", Logarithm(8, 2, 3)},
        {logarithm, "log2(8)", Logarithm(8, 2, 1.0)},  // no written power: the real 1.0
        {logarithm, "3log2(8", Logarithm(8, 2, 3)},
        {logarithm, "3log2(8)))", Logarithm(8, 2, 3)},
        {logarithm, "3log2 (8)", Logarithm(8, 2, 3)},
        {logarithm, " 3 log 2 ( 8 ) \xc2\xa0", Logarithm(8, 2, 3)},
        {logarithm, "3log2(8)log5", Logarithm(8, 2, 3)},
        {logarithm, "-1log1_0(1_000)", Logarithm(1000, 10, -1)},
        {logarithm, "1log2(8)", Logarithm(8, 2, 1)},  // a written power is whole
    });
    check(std::vector<Refused>{
        {logarithm, "3log(2)(8)", "logarithm notation '3log(2)(8)': more than one '(' after 'log'"},
        {logarithm, "3LOG2(8)", "logarithm notation '3LOG2(8)': no 'log'"},
        {logarithm, "3lg2(8)", "logarithm notation '3lg2(8)': no 'log'"},
        {logarithm, "3log2", "logarithm notation '3log2': no '(' after 'log'"},
        {logarithm, "loglog2(8)", "logarithm notation 'loglog2(8)': no '(' after 'log'"},
        {logarithm, "xlog2(8)", "logarithm notation 'xlog2(8)': not a whole number: 'x'"},  // the power first
        {logarithm, "xlog2(", "logarithm notation 'xlog2(': not a whole number: 'x'"},
        {logarithm, "log(8)", "logarithm notation 'log(8)': not a whole number: ''"},
        {logarithm, "log2()", "logarithm notation 'log2()': not a whole number: ''"},
        {logarithm, "3log2(8)x", "logarithm notation '3log2(8)x': not a whole number: '8)x'"},
        {logarithm, "3log2(8) )", "logarithm notation '3log2(8) )': not a whole number: '8) '"},
        {logarithm, "3log2)8(", "logarithm notation '3log2)8(': not a whole number: ''"},
        {logarithm, "3log2.5(8)", "logarithm notation '3log2.5(8)': not a whole number: '2.5'"},
        {logarithm, "1.0log2(8)", "logarithm notation '1.0log2(8)': not a whole number: '1.0'"},
    });
}

// Digits are counted without sign, underscores and white space, and whatever their script.
TEST(NotationReaders, AtMost4300Digits) {
    const std::string ones = times(4300, "1");
    const std::string too_long = "a whole number of more than 4300 digits";
    check(std::vector<Accepted>{
        {nat_exp, " -" + times(4299, "1_") + "1 e1", NatExp(whole("-" + ones), 1)},
        {root, "2_/" + times(4300, arabic_indic_one), Root(whole(ones), 2)},
        {logarithm, "log" + ones + "(" + ones + ")", Logarithm(whole(ones), whole(ones), 1.0)},
    });
    check(std::vector<Refused>{
        {nat_exp, "1e" + ones + "1", "exponent notation '1e" + ones + "1': " + too_long},
        {root, "2_/" + times(4301, arabic_indic_one),
         "root notation '2_/" + times(4301, arabic_indic_one) + "': " + too_long},
        {logarithm, "log2(" + times(4301, "0") + ")",
         "logarithm notation 'log2(" + times(4301, "0") + ")': " + too_long},
    });
}

// Around the 18 digits that always fit in 64 bits, and the limits of 64 bits, a piece reads the
// same however long it is; the byte that is not UTF-8 is found wherever it lies in a text of any
// length (the text is checked a word at a time, the last word overlapping the one before).
TEST(NotationReaders, LengthsAtTheirEdges) {
    check(std::vector<Accepted>{
        {nat_exp, "999999999999999999e-999999999999999999", NatExp(999999999999999999, -999999999999999999)},
        {nat_exp, "1000000000000000000e1", NatExp(whole("1000000000000000000"), 1)},
        {nat_exp, "-9223372036854775808e+9223372036854775807",
         NatExp(whole("-9223372036854775808"), whole("9223372036854775807"))},
        {nat_exp, "9223372036854775808e-9223372036854775809",
         NatExp(whole("9223372036854775808"), whole("-9223372036854775809"))},
        {nat_exp, "+0e-0", NatExp(0, 0)},
        {root, "-000000000000000000000002_/9", Root(9, -2)},
    });
    check(std::vector<Refused>{
        {nat_exp, "1e\xff", "exponent notation '1e\\xff': not valid UTF-8 at byte 2"},
        {nat_exp, "1e\x80", "exponent notation '1e\\x80': not valid UTF-8 at byte 2"},
        {nat_exp, "1234e12\xff", "exponent notation '1234e12\\xff': not valid UTF-8 at byte 7"},
        {nat_exp,
         "\xff"
         "234e123",
         "exponent notation '\\xff"
         "234e123': not valid UTF-8 at byte 0"},
        {nat_exp, "12345678e\xff", "exponent notation '12345678e\\xff': not valid UTF-8 at byte 9"},
        {root, "2_/123456789012\xc3", "root notation '2_/123456789012\\xc3': not valid UTF-8 at byte 15"},
        {root,
         "2_/12345\xc3"
         "6789012",
         "root notation '2_/12345\\xc3"
         "6789012': not valid UTF-8 at byte 8"},
        {nat_exp, "1e5\x7f", "exponent notation '1e5\\x7f': not a whole number: '5\\x7f'"},
    });
}

// The offset points at what the message is about, in the text as handed in (white space and all).
TEST(NotationReaders, OffsetPointsAtTheFault) {
    const struct {
        Reader read;
        std::string text;
        std::size_t offset;
    } rows[] = {
        {nat_exp, "12", 2},  // no "e": where it should have been, at the end
        {nat_exp, " 12 ", 3},
        {nat_exp, "1.5e3", 1},  // the "."
        {nat_exp, "1e1.5", 3},
        {nat_exp, "e5", 0},  // an empty piece: where it should have been
        {nat_exp, "1e", 2},
        {nat_exp, "1__0e1", 1},  // the second "_" ends the digits
        {nat_exp, "- 1e1", 1},
        {nat_exp,
         "\xe2\x88\x92"
         "1e3",
         0},  // U+2212 is no sign
        {nat_exp,
         "\xff"
         "1e1",
         0},  // not UTF-8
        {nat_exp, "1e2\xff", 3},
        {nat_exp, "1e" + times(4301, "1"), 2},  // too many digits: the whole number
        {root, "2/9", 3},
        {root, "2_/ 9 x", 5},
        {root, "x_/9", 0},
        {logarithm, "3log(2)(8)", 7},  // the second "("
        {logarithm, "3log2", 5},  // no "("
        {logarithm, "3LOG2(8)", 8},  // no "log"
        {logarithm, "3log2(8x)", 7},
        {logarithm, "  log2(" + times(4301, "1") + ")", 7},
    };
    for (const auto& r : rows) {
        try {
            const Value got = r.read(r.text);
            ADD_FAILURE() << "'" << r.text << "' gave " << describe(got);
        } catch (const notation_error& e) {
            EXPECT_EQ(e.offset(), r.offset) << r.text.substr(0, 40) << ": " << e.what();
        }
    }
    // An error the library did not throw has no place to point at.
    EXPECT_EQ(notation_error("made by a program").offset(), 0U);
}

}  // namespace
