// The output form of the result.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

namespace {

TEST(OutputForm, ShortestDigitsLaidOutByExponent) {
    struct Row {
        double x;
        const char* text;
    };
    const std::vector<Row> rows = {
        {0.0, "0.0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {3.0, "3.0"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00009999, "9.999e-05"},
        {1e-05, "1e-05"},
        {1234.5, "1234.5"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {2.5e16, "2.5e+16"},
        {1e100, "1e+100"},
        {2.483526865641276e-09, "2.483526865641276e-09"},
        {1433745514565618.75, "1433745514565618.8"},  // two shortest candidates: the even last digit
        {0.1, "0.1"},
        {2.138089935299395, "2.138089935299395"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {123456789012345.67, "123456789012345.67"},
        {-2.5, "-2.5"},
    };
    for (const Row& r : rows) EXPECT_EQ(math_lib::to_string(r.x), r.text) << r.text;
}

// Every form reads back to the real it was made from.
TEST(OutputForm, ReadsBackExactly) {
    double x = 1.2345e-310;
    for (int i = 0; i < 2000; ++i, x *= 1.4142135623731) {
        const std::string text = math_lib::to_string(x);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
    }
}

}  // namespace
