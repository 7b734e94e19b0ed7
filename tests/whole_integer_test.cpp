// Whole numbers against the built-in integer types: built from each exactly, and compared with each
// exactly, in both orders, with no real on the way. Compiled twice, as -std=c++20 and as gnu++20
// (what CMake gives a program by default), where the standard library counts 128-bit integers as
// integral too.

#include <charconv>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gmp_number.hpp"
#include "math_lib/whole.hpp"

using math_lib::Whole;

namespace {

test_support::GmpNumber number(const std::string& decimal) {
    test_support::GmpNumber n;
    mpz_set_str(n.get(), decimal.c_str(), 10);
    return n;
}

// The sign of a - b for two decimal numerals, from GMP: the reference the table is held to.
int order_of(const std::string& a, const std::string& b) {
    const test_support::GmpNumber x = number(a), y = number(b);
    const int c = mpz_cmp(x.get(), y.get());
    return (c > 0) - (c < 0);
}

int sign_of(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

// The integers of the table: the edges where a type, the word of a Whole or the reals' exact range
// ends, each with its neighbours.
std::vector<std::string> edges_and_neighbours() {
    const std::vector<std::string> edges = {
        "0",
        "1",
        "-1",
        "2147483648",  // 2^31
        "-2147483648",
        "4294967296",  // 2^32
        "9007199254740992",  // 2^53: 2^53 + 1 is the first integer without a real of its own
        "-9007199254740992",
        "9223372036854775807",  // 2^63 - 1, the largest that a Whole holds in its word
        "-9223372036854775808",  // -2^63
        "18446744073709551615",  // 2^64 - 1
    };
    std::vector<std::string> all;
    for (const std::string& e : edges)
        for (const int step : {-1, 0, 1}) {
            test_support::GmpNumber n = number(e);
            if (step > 0) mpz_add_ui(n.get(), n.get(), 1);
            if (step < 0) mpz_sub_ui(n.get(), n.get(), 1);
            all.push_back(n.text());
        }
    return all;
}

// Compares a Whole with `b` of type T in every spelling, against GMP's order of the two numerals.
template <class T>
void expect_exact_comparisons(const std::string& a_text, T b, const std::string& b_text, const char* type) {
    const Whole a = *Whole::from_decimal(a_text);
    const int expected = order_of(a_text, b_text);
    SCOPED_TRACE(a_text + " against the " + type + " " + b_text);
    EXPECT_EQ(sign_of(a <=> b), expected);
    EXPECT_EQ(sign_of(b <=> a), -expected);
    EXPECT_EQ(a == b, expected == 0);
    EXPECT_EQ(b == a, expected == 0);
    EXPECT_EQ(a != b, expected != 0);
    EXPECT_EQ(a < b, expected < 0);
    EXPECT_EQ((b < a), (expected > 0));
}

// The value of `text` as T, when T holds it.
template <class T>
bool parse_as(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

TEST(WholeAgainstIntegers, ComparesExactlyWithEveryIntegerType) {
    const std::vector<std::string> numbers = edges_and_neighbours();
    for (const std::string& a : numbers)
        for (const std::string& b : numbers) {
            // The Whole built from the numeral against the Whole built from the integer: one form
            // for each value, whichever way it was made.
            const Whole wa = *Whole::from_decimal(a), wb = *Whole::from_decimal(b);
            EXPECT_EQ(sign_of(wa <=> wb), order_of(a, b)) << a << " <=> " << b;
            EXPECT_EQ(wa == wb, order_of(a, b) == 0) << a << " == " << b;
            if (std::int64_t v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "int64_t");
            if (std::uint64_t v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "uint64_t");
            if (std::int32_t v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "int32_t");
            if (std::uint32_t v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "uint32_t");
            if (long long v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "long long");
            if (short v; parse_as(b, v)) expect_exact_comparisons(a, v, b, "short");
        }
}

TEST(WholeAgainstIntegers, IsBuiltExactlyFromEveryIntegerType) {
    for (const std::string& text : edges_and_neighbours()) {
        if (std::int64_t v; parse_as(text, v)) {
            EXPECT_EQ(Whole(v).to_string(), text);
        }
        if (std::uint64_t v; parse_as(text, v)) {
            EXPECT_EQ(Whole(v).to_string(), text);
        }
        if (std::int32_t v; parse_as(text, v)) {
            EXPECT_EQ(Whole(v).to_string(), text);
        }
        if (std::uint32_t v; parse_as(text, v)) {
            EXPECT_EQ(Whole(v).to_string(), text);
        }
    }
}

TEST(WholeAgainstIntegers, RealsStillCompareExactly) {
    const Whole two53_plus_1 = *Whole::from_decimal("9007199254740993");
    EXPECT_FALSE(two53_plus_1 == 9007199254740992.0);
    EXPECT_TRUE(two53_plus_1 > 9007199254740992.0);
    EXPECT_TRUE(Whole(2) == 2.0);
    EXPECT_TRUE(Whole(0) == -0.0);
    EXPECT_FALSE(Whole(0) == std::numeric_limits<double>::quiet_NaN());
}

#if defined(__SIZEOF_INT128__)
using math_lib::whole_int128;
using math_lib::whole_uint128;

// 128-bit integers keep all their bits, whatever the language mode.
TEST(WholeAgainstIntegers, KeepsAll128Bits) {
    const whole_int128 one = 1;
    const whole_uint128 top_unsigned = ~whole_uint128{0};
    const whole_int128 top_signed = static_cast<whole_int128>(top_unsigned >> 1);
    const struct {
        Whole w;
        const char* text;
    } rows[] = {
        {one << 64, "18446744073709551616"},
        {-(one << 70), "-1180591620717411303424"},
        {(one << 63) - 1, "9223372036854775807"},
        {-(one << 63), "-9223372036854775808"},
        {-(one << 63) - 1, "-9223372036854775809"},
        {whole_int128{-5}, "-5"},
        {top_signed, "170141183460469231731687303715884105727"},
        {-top_signed - 1, "-170141183460469231731687303715884105728"},
        {top_unsigned, "340282366920938463463374607431768211455"},
        {whole_uint128{1} << 64, "18446744073709551616"},
        {whole_uint128{42}, "42"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.w.to_string(), r.text);
}

TEST(WholeAgainstIntegers, ComparesExactlyWith128BitIntegers) {
    const whole_int128 one = 1;
    std::vector<std::string> numbers = edges_and_neighbours();
    for (const char* more : {"18446744073709551616", "-18446744073709551616", "1180591620717411303424",
                             "-1180591620717411303425", "170141183460469231731687303715884105727"})
        numbers.emplace_back(more);
    const std::vector<whole_int128> values = {
        0, -1, one << 64, -(one << 64), (one << 70) + 1, -(one << 70) - 1, (one << 63) - 1, -(one << 63)};
    for (const whole_int128 v : values) {
        const std::string v_text = Whole(v).to_string();
        for (const std::string& a : numbers) {
            expect_exact_comparisons(a, v, v_text, "__int128");
            if (v >= 0)
                expect_exact_comparisons(a, static_cast<whole_uint128>(v), v_text, "unsigned __int128");
        }
    }
}
#endif

}  // namespace
