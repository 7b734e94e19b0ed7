// The output form of the result.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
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

// The shortest digits as the C++ library's own shortest conversion finds them (nearest to the
// exact value, ties to even), laid out by the same rule: a second way to the same text.
std::string reference_form(double x) {
    char sci[40];
    const char* end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific).ptr;
    const std::string text(sci, static_cast<std::size_t>(end - sci));
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = text[0] == '-' ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    const int exponent = std::stoi(text.substr(e + 1));
    // Built with append alone: GCC's -O3 sees overlapping copies in chains of + that are not there.
    std::string out = text[0] == '-' ? "-" : "";
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
            return out;
        }
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out.append(digits).append(whole - digits.size(), '0').append(".0");
            return out;
        }
        out.append(digits, 0, whole).append(".").append(digits, whole);
        return out;
    }
    out.append(digits, 0, 1);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    const int magnitude = std::abs(exponent);
    out.append(exponent < 0 ? "e-" : "e+")
        .append(magnitude < 10 ? "0" : "")
        .append(std::to_string(magnitude));
    return out;
}

// Random bit patterns (every exponent, subnormals included), integers and short decimals.
TEST(OutputForm, SameDigitsAsTheStandardShortestConversion) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 300000; ++i) {
        double x;
        switch (i % 3) {
            case 0:
                x = std::bit_cast<double>(rng());
                break;
            case 1:
                x = static_cast<double>(static_cast<std::int64_t>(rng() >> (rng() % 64)));
                break;
            default:
                x = static_cast<double>(rng() % 100000) / std::pow(10.0, static_cast<double>(rng() % 30));
        }
        if (!std::isfinite(x) || x == 0.0) continue;
        ASSERT_EQ(math_lib::to_string(x), reference_form(x)) << std::bit_cast<std::uint64_t>(x);
    }
}

}  // namespace
