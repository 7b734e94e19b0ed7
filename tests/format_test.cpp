// format() against the texts CPython's format() writes for the same values and specs
// (tests/format_cases.inc, written by tests/format_cases.py), so that every build checks them,
// and the rules that Python does not decide: records, the bounds, the kinds named in refusals.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "math_lib/operations.hpp"

namespace {

using math_lib::format;
using math_lib::format_spec_error;
using math_lib::Value;

// Each generated row becomes a Value and goes through format(). An accepted row must match its
// text exactly, while a refused one must throw format_spec_error with a message that starts with
// the row's reason. The later tests state their expectations by hand and see refusals through a
// helper that turns the exception into a string.
enum class Kind { whole, real, text };

// The included rows fill these fields by position, so their order is part of the table's format.
struct Case {
    Kind kind;
    const char* value;  // decimal digits, the bits of a real in hexadecimal, or the text
    const char* spec;
    const char* expected;  // the text, or the start of the reason when refused
    bool refused;
};

constexpr Case cases[] = {
#include "format_cases.inc"
};

Value value_of(const Case& c) {
    switch (c.kind) {
        case Kind::whole:
            return *math_lib::Whole::from_decimal(c.value);
        case Kind::real:
            // Passing the bits rather than a decimal keeps a zero's sign and a NaN's payload, and
            // needs no rounding: 3ff0000000000000 gives 1.0.
            return std::bit_cast<double>(std::stoull(c.value, nullptr, 16));
        case Kind::text:
            break;
    }
    return math_lib::Text{c.value};
}

TEST(Format, WritesWhatPythonWrites) {
    for (const Case& c : cases) {
        const Value v = value_of(c);
        SCOPED_TRACE(math_lib::to_string(v) + " under '" + c.spec + "'");
        if (!c.refused) {
            EXPECT_EQ(format(v, c.spec), c.expected);
            continue;
        }
        try {
            const std::string text = format(v, c.spec);
            ADD_FAILURE() << "wrote " << text << " where Python refuses: " << c.expected;
        } catch (const format_spec_error& e) {
            // Cut to the length of the expected reason, so the message may say more after it; a
            // shorter message stays whole and fails.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.expected).size()), c.expected);
        }
    }
}

// An accepted spec comes back as "wrote ...", so a missing refusal fails the comparison and shows
// the text produced.
std::string refusal(const Value& v, const char* spec) {
    try {
        return "wrote " + format(v, spec);
    } catch (const format_spec_error& e) {
        return e.what();
    }
}

TEST(Format, RecordsWriteTheirNotationInRoomAndTheirValueUnderAType) {
    struct RecordCase {
        Value value;
        const char* spec;
        const char* expected;
    };
    // Fill, '<', '>', '^' and a plain width keep the notation. A type, sign, comma, '=' or leading
    // zero asks for the value: Logarithm(8, 2, 3) under "+" is 3 times log2(8), hence +9.0.
    const RecordCase records[] = {
        {math_lib::NatExp(25, -3), "", "25e-3"},
        {math_lib::NatExp(25, -3), ">7", "  25e-3"},
        {math_lib::NatExp(25, -3), "7", "  25e-3"},  // aligned right, as numbers are
        {math_lib::NatExp(25, -3), "*^9", "**25e-3**"},
        {math_lib::NatExp(15, 3), ",", "15,000.0"},
        {math_lib::NatExp(15, 3), "e", "1.500000e+04"},
        {math_lib::Root(2, 2), ".3f", "1.414"},
        {math_lib::Root(9, 2), "=6", "   3.0"},  // '=' is a number's alignment
        {math_lib::Root(9, 2), "06", "0003.0"},
        {math_lib::Logarithm(8, 2, 3), "+", "+9.0"},
        {math_lib::Logarithm(8, 2, 3), "<10", "3log2(8)  "},
        {math_lib::Root(9, 0), "8.2f", "     nan"},  // no numerical value
        {math_lib::Logarithm(0, 2), "E", "NAN"},
        {math_lib::NatExp(4.0, 2), "^16", " NatExp(4.0, 2) "},
    };
    for (const RecordCase& c : records) EXPECT_EQ(format(c.value, c.spec), c.expected) << c.spec;
    EXPECT_EQ(refusal(math_lib::Root(9, 2), "x"), "Unknown format code 'x' for a Root");
    EXPECT_EQ(refusal(math_lib::NatExp(1, 2), ".2d"), "Unknown format code 'd' for a NatExp");
    EXPECT_EQ(refusal(math_lib::Logarithm(8, 2), "s"), "Unknown format code 's' for a Logarithm");
}

TEST(Format, RefusesWidthsAndPrecisionsBeyondTheBound) {
    EXPECT_EQ(format(5, "1000000").size(), 1000000U);
    // The two extra characters are the "0." before the million decimals.
    EXPECT_EQ(format(0.5, ".1000000f").size(), 1000002U);
    // The bound is met from just above, and with digits beyond 64 bits, which must not wrap round
    // to a small number.
    for (const char* spec : {"1000001", ".1000001f", "99999999999999999999999", ".99999999999999999999e"})
        EXPECT_EQ(refusal(2.5, spec).rfind("Too many decimal digits in format string", 0), 0U) << spec;
}

TEST(Format, RefusesTheLocaleAndCharacterCodes) {
    // Python accepts 'n' and 'c' for an int and 'n' for a float, so its results cannot supply
    // these expectations.
    EXPECT_EQ(refusal(5, "n"), "Unknown format code 'n' for a whole number");
    EXPECT_EQ(refusal(5, "c"), "Unknown format code 'c' for a whole number");
    EXPECT_EQ(refusal(2.5, "n"), "Unknown format code 'n' for a real");
}

TEST(Format, RefusesASpecThatIsNotUtf8) {
    // The byte 0xff occurs nowhere in UTF-8; here it stands where the fill character would.
    EXPECT_EQ(refusal(5, "\xff<5").rfind("Invalid format specifier", 0), 0U);
}

TEST(Format, WritesWholeNumbersOfAnySizeExactly) {
    // 2^4096 - 1: 1024 hexadecimal digits "f", 4096 binary digits "1".
    Value w = 1;
    for (int i = 0; i < 4096; ++i) w = *math_lib::summ(w, w);
    w = *math_lib::difference(w, 1);
    EXPECT_EQ(format(w, "x"), std::string(1024, 'f'));
    EXPECT_EQ(format(w, "#X"), "0X" + std::string(1024, 'F'));
    EXPECT_EQ(format(w, "b"), std::string(4096, '1'));
    EXPECT_EQ(format(w, "d"), math_lib::to_string(w));
    const std::string grouped = format(w, "_x");
    // 1024 digits in groups of four make 256 groups, with 255 separators between them.
    EXPECT_EQ(grouped.size(), 1024U + 255U);
    // The sum is 2^4096, while the largest real lies just below 2^1024.
    EXPECT_EQ(refusal(*math_lib::summ(w, 1), "e"),
              "Whole number too large to convert to a real, for format code 'e'");
}

}  // namespace
