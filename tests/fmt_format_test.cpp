// The {fmt} formatters of math_lib/format.hpp: the library's format specification, checked
// against math_lib::format itself, whatever {fmt} would make of the same spec for a string.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "math_lib/format.hpp"

namespace {

using math_lib::Value;
using math_lib::Whole;

TEST(FmtFormat, TakesTheLibrarysSpecification) {
    // A precision is a number's precision: these once cut the text to "123" and "12".
    EXPECT_EQ(fmt::format("{:.3}", Value(123456.0)), "1.23e+05");
    EXPECT_EQ(fmt::format("{:.2f}", Value(Whole(12345))), "12345.00");
    EXPECT_EQ(fmt::format("{:,.2f}", Value(1234567.891)), "1,234,567.89");
    EXPECT_EQ(fmt::format("{:#x}", Whole(255)), "0xff");
    EXPECT_EQ(fmt::format("{:_b}", Whole(255)), "1111_1111");
    EXPECT_EQ(fmt::format("[{:>8}|{:<6}|{:^7}]", Value(2.5), Whole(-42), Value(math_lib::NatExp(25, -3))),
              "[     2.5|-42   | 25e-3 ]");
    EXPECT_EQ(fmt::format("{}", Value(math_lib::Text{"a'b"})), "\"a'b\"");
    EXPECT_EQ(fmt::format("{:010,}", Whole(1234)), "00,001,234");
    EXPECT_EQ(fmt::format("{0:e} {0:.0%}", Value(0.5)), "5.000000e-01 50%");
}

TEST(FmtFormat, RefusesWhatFormatRefuses) {
    EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), Whole(5)), math_lib::format_spec_error);
    EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), Value(2.5)), math_lib::format_spec_error);
    // A width from the arguments is refused by the formatter's parse, at run time here (at
    // compile time for a literal format string).
    EXPECT_THROW((void)fmt::format(fmt::runtime("{:{}}"), Value(2.5), 8), fmt::format_error);
}

}  // namespace
