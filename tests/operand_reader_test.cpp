// Reading one operand off the front of a text: where it ends, what it is, and when it is refused.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

struct Row {
    std::string text;
    std::string value;  // to_string of the value read
    std::size_t length;
};

TEST(ReadOperand, TakesTheLongestOperandAtTheStart) {
    const std::vector<Row> rows = {
        {"2+3", "2", 1},
        {"1_000*2", "1000", 5},
        {"1__0", "1", 1},  // a second underscore ends the digits
        {"\xd9\xa1\xd9\xa2 x", "12", 4},  // digits of another script
        {"2.5)", "2.5", 3},
        {".5", "0.5", 2},
        {"5.", "5.0", 2},
        {"1.5e3+1", "1500.0", 5},  // a real with a point takes an exponent, as the tool's numerals
        {"1.5E-3", "0.0015", 6},
        {"2.5e", "2.5", 3},  // an "e" without digits is not the real's
        {"1.0e400", "inf", 7},
        {"1.0e-400", "0.0", 8},
        {"15e3", "15e3", 4},  // a NatExp stays a NatExp
        {"25e-3*2", "25e-3", 5},
        {"1e5e7", "1e5", 3},
        {"2_/9+1", "2_/9", 4},  // the "/" of a root is not a division
        {"2_/9_/4", "2_/9", 4},
        {"2_/9/3", "2_/9", 4},
        {"3log2(8)*2", "3log2(8)", 8},
        {"log2(8)", "log2(8)", 7},
        {"3log2(8))", "3log2(8)", 8},  // one ")" at most: the other closes the caller's parenthesis
        {"3log2(8", "3log2(8)", 7},
        {"3log2(-8)", "3log2(-8)", 9},
        // The reals written as words, in any case, the longest word first.
        {"inf", "inf", 3},
        {"INF+1", "inf", 3},
        {"Infinity*2", "inf", 8},
        {"infinit", "inf", 3},
        {"info", "inf", 3},  // the longest operand, as "2x" gives 2
        {"infinityx", "inf", 8},
        {"nan", "nan", 3},
        {"NaN)", "nan", 3},
        {"nano", "nan", 3},
    };
    for (const Row& row : rows) {
        const std::optional<OperandRead> r = read_operand(row.text);
        ASSERT_TRUE(r) << row.text;
        EXPECT_EQ(to_string(r->value), row.value) << row.text;
        EXPECT_EQ(r->length, row.length) << row.text;
    }
    // Whole numbers stay exact at any size, and reals are reals.
    EXPECT_TRUE(std::holds_alternative<Whole>(read_operand("123456789012345678901234567890")->value));
    EXPECT_TRUE(std::holds_alternative<double>(read_operand("2.0")->value));
    EXPECT_TRUE(std::holds_alternative<double>(read_operand("nan")->value));
}

TEST(ReadOperand, NoOperandAtTheStart) {
    for (const char* text : {"", "x", "-1", "+1", " 1", "_1", "(1)", ".", ".e5", "e5", "sin 30", "\xff",
                             "-inf", "in", "na", "i nf", "\xc4\xb1nf"})
        EXPECT_FALSE(read_operand(text)) << text;
}

TEST(ReadOperand, RefusesAnOperandItCannotRead) {
    // The message names the character that stopped the notation, unless that is white space or the
    // end, and the offset points at the fault within the text read.
    const struct {
        std::string text, message;
        std::size_t offset;
    } rows[] = {
        {"1e", "exponent notation '1e': not a whole number: ''", 2},
        {"1e + 1", "exponent notation '1e': not a whole number: ''", 2},
        {"1ex", "exponent notation '1ex': not a whole number: 'x'", 2},
        {"1e+x", "exponent notation '1e+x': not a whole number: '+x'", 3},
        {"2_/x", "root notation '2_/x': not a whole number: 'x'", 3},
        {"2_/\xc3\xa9", "root notation '2_/\xc3\xa9': not a whole number: '\xc3\xa9'", 3},
        {"2_/\xff", "root notation '2_/': not a whole number: ''",
         3},  // an undecodable byte is not shown raw
        {"3log2", "logarithm notation '3log2': no '(' after 'log'", 5},
        {"logx", "logarithm notation 'logx': no '(' after 'log'", 4},
        {"3log(2)(8)", "logarithm notation '3log(2)(': more than one '(' after 'log'", 7},
        {"3log2(x)", "logarithm notation '3log2(x': not a whole number: 'x'", 6},
        {std::string(5000, '9') + "e1", "exponent notation '", 0},
        {std::string(1'300'000, '9'), "whole number '", 0},
    };
    for (const auto& r : rows) {
        try {
            (void)read_operand(r.text);
            ADD_FAILURE() << r.text.substr(0, 40) << ": not refused";
        } catch (const notation_error& e) {
            const std::string what = e.what();
            if (r.message.back() == '\'')
                EXPECT_EQ(what.substr(0, r.message.size()), r.message) << r.text.substr(0, 40);
            else
                EXPECT_EQ(what, r.message) << r.text.substr(0, 40);
            EXPECT_EQ(e.offset(), r.offset) << r.text.substr(0, 40);
        }
    }
}

// A real numeral far below the reals with a large exponent is still zero: the place of its first
// significant digit counts, not that of its leading zeros.
TEST(ReadOperand, PlacesANumeralOutOfRangeByItsFirstSignificantDigit) {
    const std::string zeros(400, '0');
    const std::optional<OperandRead> tiny = read_operand("0." + zeros + "1e10");
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(std::holds_alternative<double>(tiny->value));
    EXPECT_EQ(std::get<double>(tiny->value), 0.0);
    const std::optional<OperandRead> huge = read_operand("1" + zeros + ".0e10");
    ASSERT_TRUE(huge);
    EXPECT_EQ(std::get<double>(huge->value), std::numeric_limits<double>::infinity());
}

}  // namespace

TEST(ReadOperand, ReadsWholeNumbersInHexadecimalOctalAndBinary) {
    const std::vector<Row> rows = {
        {"0x1F", "31", 4},
        {"0X1f+1", "31", 4},
        {"0o17", "15", 4},
        {"0O17", "15", 4},
        {"0b101", "5", 5},
        {"0B101)", "5", 5},
        {"0xFFFF_FFFF", "4294967295", 11},
        {"0x_FF", "255", 5},  // an underscore may follow the prefix
        {"0x1_", "1", 3},  // and is the operand's only before a digit
        {"0x1__2", "1", 3},
        {"0b102", "2", 4},  // a digit beyond the base ends the digits
        {"0o0_0_7", "7", 7},
        {"0x0", "0", 3},
        {"0x10000000000000000", "18446744073709551616", 19},
        {"0xe5", "229", 4},  // no NatExp in a hexadecimal numeral
        {"00x5", "0", 2},  // a prefix is "0" and a letter, as Python writes it
        {"10x5", "10", 2},
    };
    for (const Row& row : rows) {
        const std::optional<OperandRead> r = read_operand(row.text);
        ASSERT_TRUE(r) << row.text;
        EXPECT_EQ(to_string(r->value), row.value) << row.text;
        EXPECT_EQ(r->length, row.length) << row.text;
    }
    // A prefix without a digit is no operand.
    for (const char* text : {"0x", "0x_", "0x__1", "0b2", "0o8", "0xg", "0X+1", "0b_"})
        EXPECT_FALSE(read_operand(text)) << text;
    // Exact at any size up to the bound, and refused beyond it, as a decimal whole number is.
    const std::string largest = "0x" + std::string(max_whole_bits / 4, 'F');
    EXPECT_EQ(std::get<Whole>(read_operand(largest)->value).bit_length(), max_whole_bits);
    EXPECT_EQ(read_operand("0x000" + largest.substr(2))->length, largest.size() + 3);  // leading zeros
    EXPECT_THROW((void)read_operand("0x1" + largest.substr(2)), notation_error);
}
