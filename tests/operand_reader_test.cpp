// Reading one operand off the front of a text: where it ends, what it is, and when it is refused.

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
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1e", "exponent notation '1e': not a whole number: ''"},
        {"2_/x", "root notation '2_/': not a whole number: ''"},
        {"3log2", "logarithm notation '3log2': "},
        {"logx", "logarithm notation 'log': "},
        {std::string(5000, '9') + "e1", "exponent notation '"},
        {std::string(1'300'000, '9'), "whole number '"},
    };
    for (const auto& [text, message] : rows) {
        try {
            (void)read_operand(text);
            ADD_FAILURE() << text.substr(0, 40) << ": not refused";
        } catch (const notation_error& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message) << text.substr(0, 40);
        }
    }
}

}  // namespace
