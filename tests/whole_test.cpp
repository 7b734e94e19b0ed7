// Whole numbers: exact arithmetic, correctly rounded conversion, exact comparison, the bound.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gmp_number.hpp"
#include "math_lib/detail/wide_integer.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/whole.hpp"

using math_lib::Whole;

namespace {

Whole parse(const std::string& s) { return *Whole::from_decimal(s); }
Whole two_to(unsigned k) { return *Whole::pow(2, k); }

TEST(Whole, ConvertsToTheNearestRealTiesToEven) {
    const double two53 = 9007199254740992.0;
    struct Row {
        Whole w;
        double expected;
    };
    const std::vector<Row> rows = {
        {0, 0.0},
        {-7, -7.0},
        {std::numeric_limits<long long>::min(), -9223372036854775808.0},
        {parse("9007199254740993"), two53},  // tie: 2^53 is even
        {parse("9007199254740995"), two53 + 4},  // tie: rounds up to the even neighbour
        {parse("-9007199254740993"), -two53},
        {*(*(parse("9007199254740993") * two_to(20)) + 1),
         std::ldexp(two53 + 2, 20)},  // a tail beyond the tie
        {*(two_to(80) + 1), std::ldexp(1.0, 80)},
        {*(*(two_to(80) + two_to(27)) + 1), std::ldexp(1.0, 80) + std::ldexp(1.0, 28)},  // tie + sticky
        {*(two_to(1024) - two_to(971)), std::numeric_limits<double>::max()},  // just below the halfway point
    };
    for (const Row& r : rows) EXPECT_EQ(r.w.to_real(), r.expected) << r.w.to_string();
}

TEST(Whole, HasNoRealBeyondTheRangeOfReals) {
    EXPECT_FALSE(two_to(1024).to_real());
    EXPECT_FALSE((*(two_to(1024) - two_to(970))).to_real());  // halfway to 2^1024 rounds up: too large
    EXPECT_FALSE((*(Whole(0) - two_to(2000))).to_real());
}

TEST(Whole, DividesToTheRealNearestTheExactQuotient) {
    struct Row {
        Whole a, b;
        double expected;
    };
    const Whole big = parse("9007199254740993");  // 2^53 + 1: rounding it first would lose the 1
    const std::vector<Row> rows = {
        {7, 2, 3.5},
        {6, 3, 2.0},
        {-1, 3, -1.0 / 3.0},
        {0, -5, -0.0},
        {big, 3, 3002399751580331.0},
        {*(big * big), big, 9007199254740992.0},  // exact quotient 2^53 + 1, a tie to even
        {two_to(2000), two_to(1990), 1024.0},  // operands beyond the reals, quotient not
        {1, two_to(1074), std::ldexp(1.0, -1074)},  // smallest subnormal
        {1, two_to(1075), 0.0},  // exactly half of it: ties to even (zero)
        {1, *(two_to(1075) - 1), std::ldexp(1.0, -1074)},  // just above half
        {3, two_to(1075), std::ldexp(1.0, -1073)},  // 1.5 units: ties to even (2 units)
        {1, two_to(1100), 0.0},
    };
    for (const Row& r : rows) {
        const std::optional<double> q = Whole::divide(r.a, r.b);
        ASSERT_TRUE(q) << r.a.to_string() << " / " << r.b.to_string();
        EXPECT_EQ(*q, r.expected) << r.a.to_string() << " / " << r.b.to_string();
        EXPECT_EQ(std::signbit(*q), std::signbit(r.expected));
    }
    EXPECT_FALSE(Whole::divide(two_to(2000), 3));  // quotient beyond the reals
}

TEST(Whole, ComparesWithRealsExactly) {
    const Whole big = parse("9007199254740993");
    EXPECT_FALSE(big == 9007199254740992.0);
    EXPECT_TRUE(big > 9007199254740992.0);
    EXPECT_TRUE(Whole(0) == -0.0);
    EXPECT_TRUE(Whole(2) == 2.0);
    EXPECT_TRUE(two_to(5000) < std::numeric_limits<double>::infinity());
    EXPECT_TRUE(two_to(5000) > std::numeric_limits<double>::max());
    EXPECT_EQ(Whole(1) <=> std::numeric_limits<double>::quiet_NaN(), std::partial_ordering::unordered);
}

// A value built from an unsigned integer is held as the same value built from a signed one or read
// from its digits is, in itself up to 2^63 - 1 and by GMP from 2^63 on: one value held in two forms
// would not compare equal to itself.
TEST(Whole, BuiltFromUnsignedIntegersAsFromAnyOther) {
    struct Row {
        Whole from_unsigned;
        Whole expected;
        const char* digits;
    };
    const std::vector<Row> rows = {
        {Whole(0U), Whole(0), "0"},
        {Whole(std::numeric_limits<unsigned>::max()), Whole(4294967295LL), "4294967295"},
        {Whole(9223372036854775807UL), Whole(std::numeric_limits<std::int64_t>::max()),
         "9223372036854775807"},
        {Whole(9223372036854775807ULL), Whole(std::numeric_limits<long long>::max()), "9223372036854775807"},
        {Whole(9223372036854775808UL), parse("9223372036854775808"), "9223372036854775808"},
        {Whole(std::numeric_limits<std::uint64_t>::max()), parse("18446744073709551615"),
         "18446744073709551615"},
    };
    for (const Row& r : rows) {
        const Whole& w = r.from_unsigned;
        EXPECT_TRUE(w == r.expected) << r.digits;
        EXPECT_TRUE(w == parse(r.digits)) << r.digits;
        EXPECT_EQ(w <=> r.expected, std::strong_ordering::equal) << r.digits;
        EXPECT_EQ(w.to_string(), r.digits);
        EXPECT_EQ(w.to_int64(), r.expected.to_int64()) << r.digits;
        EXPECT_EQ(w.to_real(), r.expected.to_real()) << r.digits;
        EXPECT_TRUE(w + 1 == r.expected + 1) << r.digits;
        EXPECT_TRUE(w - w == Whole(0)) << r.digits;
        EXPECT_TRUE(w * w == r.expected * r.expected) << r.digits;
    }
}

TEST(Whole, ReadsAndWritesDecimal) {
    EXPECT_EQ(parse("-00123").to_string(), "-123");
    EXPECT_EQ(parse("+5"), Whole(5));
    // Digits as the notations spell them: any script, single underscores between two digits.
    EXPECT_EQ(parse("1_000"), Whole(1000));
    EXPECT_EQ(parse("-\xd9\xa1\xd9\xa2_3"), Whole(-123));
    for (const char* bad :
         {"", "-", "1.5", " 1", "1 ", "0x10", "+-1", "_1", "1_", "1__0", "\xd9", "\xc2\xb2"})
        EXPECT_FALSE(Whole::from_decimal(bad)) << bad;
}

// Sums, differences and products of every pair of values around the edges of how a whole is held
// (in itself, in one limb, in two, in many), both signs, against GMP: the result is exact and held
// in its one form, in itself exactly when it fits 64 bits.
TEST(Whole, ArithmeticIsExactAcrossEveryHolding) {
    std::vector<std::string> values;
    test_support::GmpNumber v, power;
    for (const unsigned bits : {0u, 31u, 62u, 63u, 64u, 127u, 128u, 1109u}) {
        mpz_ui_pow_ui(power.get(), bits == 1109 ? 3 : 2, bits == 1109 ? 700 : bits);
        for (const long step : {-1L, 0L, 1L}) {
            mpz_set(v.get(), power.get());
            if (step < 0) mpz_sub_ui(v.get(), v.get(), 1);
            if (step > 0) mpz_add_ui(v.get(), v.get(), 1);
            values.push_back(v.text());
            if (mpz_sgn(v.get()) == 0) continue;
            mpz_neg(v.get(), v.get());
            values.push_back(v.text());
        }
    }
    using WholeOp = std::optional<Whole> (*)(const Whole&, const Whole&);
    using GmpOp = void (*)(mpz_ptr, mpz_srcptr, mpz_srcptr);
    const struct {
        const char* name;
        WholeOp whole;
        GmpOp gmp;
    } ops[] = {
        {"+", [](const Whole& a, const Whole& b) { return a + b; }, mpz_add},
        {"-", [](const Whole& a, const Whole& b) { return a - b; }, mpz_sub},
        {"*", [](const Whole& a, const Whole& b) { return a * b; }, mpz_mul},
    };
    test_support::GmpNumber x, y, expected;
    for (const std::string& a : values) {
        for (const std::string& b : values) {
            mpz_set_str(x.get(), a.c_str(), 10);
            mpz_set_str(y.get(), b.c_str(), 10);
            for (const auto& op : ops) {
                op.gmp(expected.get(), x.get(), y.get());
                const std::optional<Whole> r = op.whole(parse(a), parse(b));
                ASSERT_TRUE(r) << a << op.name << b;
                EXPECT_EQ(r->to_string(), expected.text()) << a << op.name << b;
                EXPECT_EQ(r->to_int64().has_value(), expected.fits_int64()) << a << op.name << b;
                EXPECT_EQ(*r, parse(expected.text())) << a << op.name << b;
            }
        }
    }
}

// Powers against GMP's, for every form the power takes: a word result, one limb, many limbs, bases
// with factors of two within a limb and beyond it, odd and even exponents, negative bases.
TEST(Whole, PowersMatchGmp) {
    const char* const bases[] = {"3",
                                 "-3",
                                 "7",
                                 "2",
                                 "-2",
                                 "12",
                                 "-1000000",
                                 "4294967295",
                                 "4294967296",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "-36893488147419103232",
                                 "123456789012345678901234567890123456789",
                                 "340282366920938463463374607431768211456000"};
    const unsigned long exponents[] = {1, 2, 3, 5, 39, 40, 63, 64, 100, 1001};
    for (const char* base : bases)
        for (const unsigned long exp : exponents) {
            test_support::GmpNumber b, expected;
            mpz_set_str(b.get(), base, 10);
            mpz_pow_ui(expected.get(), b.get(), exp);
            const std::optional<Whole> got = Whole::pow(parse(base), exp);
            ASSERT_TRUE(got) << base << "^" << exp;
            EXPECT_EQ(got->to_string(), expected.text()) << base << "^" << exp;
        }
}

// The largest power of each base within the bound, against GMP's, and the next one refused:
// 2^4194303 and 8^1398101 have max_whole_bits bits exactly, 10^1262611 three fewer; (2^32 - 1)^131072
// lies within a hair of the bound, and 2^32 to the same power just beyond. Through power() too,
// which keeps a NatExp's val to a whole power a whole.
TEST(Whole, PowersAtTheEdgeOfTheBound) {
    struct Row {
        std::string base;
        std::uint64_t largest;  // the exponent of the largest power within the bound
    };
    const std::vector<Row> rows = {
        {"2", 4194303},  {"-2", 4194303},  {"4", 2097151},         {"8", 1398101},
        {"-8", 1398101}, {"10", 1262611},  {"-10", 1262611},       {"16", 1048575},
        {"7", 1494041},  {"1000", 420870}, {"4294967295", 131072}, {"4294967296", 131071},
    };
    for (const Row& r : rows) {
        const Whole base = parse(r.base);
        const std::optional<Whole> within = Whole::pow(base, r.largest);
        ASSERT_TRUE(within) << r.base << "^" << r.largest;
        test_support::GmpNumber b, expected;
        mpz_set_str(b.get(), r.base.c_str(), 10);
        mpz_pow_ui(expected.get(), b.get(), static_cast<unsigned long>(r.largest));
        std::vector<unsigned char> bytes((mpz_sizeinbase(expected.get(), 2) + 7) / 8);
        std::size_t count = 0;
        mpz_export(bytes.data(), &count, -1, 1, 0, 0, expected.get());
        EXPECT_EQ(*within, *Whole::from_magnitude_bytes(mpz_sgn(expected.get()) < 0, bytes.data(), count))
            << r.base << "^" << r.largest;
        EXPECT_FALSE(Whole::pow(base, r.largest + 1)) << r.base << "^" << r.largest + 1;

        const std::optional<math_lib::Value> record =
            math_lib::power(math_lib::NatExp(base, 0), Whole(r.largest));
        ASSERT_TRUE(record) << r.base << "^" << r.largest;
        EXPECT_EQ(std::get<Whole>(std::get<math_lib::NatExp>(*record).val), *within);
        EXPECT_EQ(math_lib::why_no_result(math_lib::Operation::power, math_lib::NatExp(base, 0),
                                          Whole(r.largest + 1)),
                  math_lib::NoResult::beyond_whole_bound)
            << r.base << "^" << r.largest + 1;
    }
}

// The bound holds for every way a whole number grows, and is checked before computing.
TEST(Whole, RefusesResultsBeyondTheBound) {
    const unsigned max = math_lib::max_whole_bits;
    const Whole half = two_to(max - 1);
    const Whole largest = *(*(half - 1) + half);  // 2^max - 1
    const Whole most_negative = *(Whole(0) - largest);
    EXPECT_EQ(largest.bit_length(), max);
    EXPECT_FALSE(largest + 1);
    EXPECT_FALSE(most_negative - 1);
    EXPECT_FALSE(largest * 2);
    EXPECT_TRUE(largest * 1);
    EXPECT_FALSE(half * half);
    EXPECT_FALSE(Whole::pow(10, 1'000'000'000'000ULL));  // refused at once, not computed
    EXPECT_FALSE(Whole::pow(2, max));
    EXPECT_TRUE(Whole::pow(2, max - 1));
    // 3^k has floor(k log2 3) + 1 bits: the largest k that fits is computed, the next refused.
    const auto k3 = static_cast<std::uint64_t>(max / std::log2(3.0));
    EXPECT_EQ(Whole::pow(3, k3)->bit_length(), max);
    EXPECT_FALSE(Whole::pow(3, k3 + 1));
    EXPECT_FALSE(Whole::pow(3, max));  // refused at once, not computed
    // Within a hair of the bound on either side, where the estimate from the sizes cannot tell and
    // only its margin keeps a power that fits from being refused: (2^64 - 1)^(max/64) is 2^max times
    // about 1 - 2^-48, so it has exactly max bits; (2^64 + 1)^(max/64) has one more.
    const Whole below_two_64 = *(two_to(64) - 1), above_two_64 = *(two_to(64) + 1);
    const std::optional<Whole> fits = Whole::pow(below_two_64, max / 64);
    EXPECT_EQ(fits ? fits->bit_length() : 0, max);  // 0: refused
    EXPECT_FALSE(Whole::pow(above_two_64, max / 64));
    EXPECT_EQ(Whole::pow(-1, 1'000'000'000'001ULL), Whole(-1));
    EXPECT_EQ(Whole::pow(-1, 1'000'000'000'000ULL), Whole(1));
    EXPECT_EQ(Whole::pow(0, 1'000'000'000'000ULL), Whole(0));
    EXPECT_FALSE(Whole::from_decimal(std::string(1'300'000, '9')));
    EXPECT_TRUE(Whole::from_decimal(std::string(1'200'000, '9')));
}

// The products of two 64-bit magnitudes in 128 bits: the portable way (32-bit halves), which
// targets without 128-bit integers use, and the one this target uses, both against GMP, at the
// carries' edges and at random.
TEST(Whole, WideProductsAreExactOnEveryTarget) {
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs = {{0, 0},
                                                                  {1, top},
                                                                  {top, top},
                                                                  {0xffffffff, 0xffffffff},
                                                                  {0x100000000, 0xffffffff},
                                                                  {0xffffffff00000000, 0xffffffff00000000},
                                                                  {0x80000000, 0x80000000},
                                                                  {top, 2}};
    std::mt19937_64 rng(5);
    for (int i = 0; i < 2000; ++i) pairs.emplace_back(rng() >> (rng() % 64), rng() >> (rng() % 64));
    const auto text = [](math_lib::detail::Wide w) {
        test_support::GmpNumber r, low;
        mpz_import(r.get(), 1, 1, sizeof w.high, 0, 0, &w.high);
        mpz_mul_2exp(r.get(), r.get(), 64);
        mpz_import(low.get(), 1, 1, sizeof w.low, 0, 0, &w.low);
        mpz_add(r.get(), r.get(), low.get());
        return r.text();
    };
    for (const auto& [a, b] : pairs) {
        test_support::GmpNumber x, y, expected;
        mpz_import(x.get(), 1, 1, sizeof a, 0, 0, &a);
        mpz_import(y.get(), 1, 1, sizeof b, 0, 0, &b);
        mpz_mul(expected.get(), x.get(), y.get());
        EXPECT_EQ(text(math_lib::detail::portable_product(a, b)), expected.text()) << a << " * " << b;
        EXPECT_EQ(text(math_lib::detail::wide_product(a, b)), expected.text()) << a << " * " << b;
        // The way the targets without 128-bit integers take, also where it is not the default.
        EXPECT_EQ(text(math_lib::detail::wide_product<false>(a, b)), expected.text()) << a << " * " << b;
        mpz_add(expected.get(), x.get(), y.get());
        EXPECT_EQ(text(math_lib::detail::wide_sum(a, b)), expected.text()) << a << " + " << b;
    }
}

}  // namespace
