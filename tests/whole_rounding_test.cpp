// Whole::to_real and the division of two whole numbers against an exact model: the quotient of GMP's
// exact integers rounded by hand to the nearest real, ties to even. Each family draws its operands
// from a seeded generator, so a failure names the operands and repeats.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "gmp_number.hpp"
#include "math_lib/operations.hpp"

using math_lib::Whole;

namespace {

using Big = test_support::GmpNumber;

Big shifted(const Big& x, long bits) {
    Big r;
    if (bits >= 0)
        mpz_mul_2exp(r.get(), x.get(), static_cast<mp_bitcnt_t>(bits));
    else
        mpz_fdiv_q_2exp(r.get(), x.get(), static_cast<mp_bitcnt_t>(-bits));
    return r;
}

long bit_length(const Big& x) {
    return mpz_sgn(x.get()) == 0 ? 0 : static_cast<long>(mpz_sizeinbase(x.get(), 2));
}

std::string decimal(const Big& x) {
    std::string s(mpz_sizeinbase(x.get(), 10) + 2, '\0');
    mpz_get_str(s.data(), 10, x.get());
    s.resize(s.find('\0'));
    return s;
}

Whole to_whole(const Big& x) { return *Whole::from_decimal(decimal(x)); }

// The model: the real nearest to num / den (den not zero), ties to even, with an exponent as wide as
// needed; no result where that lies at or beyond 2^1024, which IEEE 754 rounds to infinity.
std::optional<double> nearest_real(const Big& num, const Big& den) {
    const bool negative = (mpz_sgn(num.get()) < 0) != (mpz_sgn(den.get()) < 0);
    Big n, d;
    mpz_abs(n.get(), num.get());
    mpz_abs(d.get(), den.get());
    if (mpz_sgn(n.get()) == 0) return negative ? -0.0 : 0.0;
    // e = floor(log2(n / d)), from the lengths and one exact comparison.
    long e = bit_length(n) - bit_length(d);
    const bool below =
        e >= 0 ? mpz_cmp(n.get(), shifted(d, e).get()) < 0 : mpz_cmp(shifted(n, -e).get(), d.get()) < 0;
    if (below) --e;
    // The weight of the last bit kept: 53 bits for a normal real, fixed at 2^-1074 below them.
    const long ulp = std::max(e - 52, -1074L);
    const Big scaled_n = ulp >= 0 ? n : shifted(n, -ulp);
    const Big scaled_d = ulp >= 0 ? shifted(d, ulp) : d;
    Big m, rest;
    mpz_tdiv_qr(m.get(), rest.get(), scaled_n.get(), scaled_d.get());
    mpz_mul_2exp(rest.get(), rest.get(), 1);
    const int half = mpz_cmp(rest.get(), scaled_d.get());  // the remainder against half a unit
    if (half > 0 || (half == 0 && mpz_odd_p(m.get()))) mpz_add_ui(m.get(), m.get(), 1);
    if (mpz_sgn(m.get()) != 0 && bit_length(m) - 1 + ulp >= 1024) return std::nullopt;
    const double r = std::ldexp(mpz_get_d(m.get()), static_cast<int>(ulp));  // m <= 2^53: exact
    return negative ? -r : r;
}

std::string shown(const std::optional<double>& r) {
    if (!r) return "no result";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", *r);
    return buf;
}

// Same bits, so that the sign of a zero counts.
bool same(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b) return !a && !b;
    return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}

    // Uniform in [lo, hi].
    long in(long lo, long hi) {
        return lo + static_cast<long>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool coin() { return rng_() % 2 == 0; }

    // A whole number of exactly `bits` bits (zero for 0): random bits, or runs of equal bits, which
    // carry through rounding the way random bits seldom do.
    Big whole(long bits) {
        Big r;
        if (bits <= 0) return r;
        const bool runs = coin();
        bool bit = true;
        for (long i = 0; i < bits;) {
            const long length = runs ? in(1, 80) : 1;
            for (long k = 0; k < length && i < bits; ++k, ++i) {
                mpz_mul_2exp(r.get(), r.get(), 1);
                if (runs ? bit : coin()) mpz_add_ui(r.get(), r.get(), 1);
            }
            bit = !bit;
        }
        mpz_setbit(r.get(), static_cast<mp_bitcnt_t>(bits - 1));
        return r;
    }

    Big signed_whole(long bits) {
        Big r = whole(bits);
        if (coin()) mpz_neg(r.get(), r.get());
        return r;
    }

    // A real of at least 0 whose biased exponent field lies in [lo, hi] (0 for subnormals) and
    // whose last mantissa bit is `odd`. One in sixteen is the end of the range with that parity:
    // the smallest (mantissa 0) or the largest (mantissa all ones).
    double real(long lo, long hi, bool odd) {
        constexpr std::uint64_t mantissa_mask = (std::uint64_t{1} << 52) - 1;
        const bool at_end = rng_() % 16 == 0;
        const std::uint64_t field = static_cast<std::uint64_t>(at_end ? (odd ? hi : lo) : in(lo, hi));
        std::uint64_t mantissa = at_end ? (odd ? mantissa_mask : 0) : rng_() & mantissa_mask;
        mantissa = (mantissa & ~std::uint64_t{1}) | (odd ? 1 : 0);
        return std::bit_cast<double>(field << 52 | mantissa);
    }

private:
    std::mt19937_64 rng_;
};

// The exact point halfway from x to the next real up (2^1024 above the largest), as num / den.
std::pair<Big, Big> halfway_above(double x) {
    mpq_t lower, upper;
    mpq_inits(lower, upper, nullptr);
    mpq_set_d(lower, x);
    if (x == std::numeric_limits<double>::max()) {
        mpq_set_ui(upper, 1, 1);
        mpq_mul_2exp(upper, upper, 1024);
    } else {
        mpq_set_d(upper, std::nextafter(x, std::numeric_limits<double>::infinity()));
    }
    mpq_add(lower, lower, upper);
    mpq_div_2exp(lower, lower, 1);
    std::pair<Big, Big> r;
    mpz_set(r.first.get(), mpq_numref(lower));
    mpz_set(r.second.get(), mpq_denref(lower));
    mpq_clears(lower, upper, nullptr);
    return r;
}

Big times(const Big& a, const Big& b) {
    Big r;
    mpz_mul(r.get(), a.get(), b.get());
    return r;
}

Big plus(const Big& a, long k) {
    Big r;
    if (k >= 0)
        mpz_add_ui(r.get(), a.get(), static_cast<unsigned long>(k));
    else
        mpz_sub_ui(r.get(), a.get(), static_cast<unsigned long>(-k));
    return r;
}

Big negated_if(Big x, bool negative) {
    if (negative) mpz_neg(x.get(), x.get());
    return x;
}

constexpr int cases_per_family = 4000;
constexpr long max_field = 2046;  // the largest biased exponent of a finite real

// --- Whole::to_real ------------------------------------------------------------------------------

struct WholeFamily {
    const char* name;
    Big (*make)(Draw&, int i);  // i alternates the parity of the halfway cases
};

// The whole numbers halfway between two reals: from 2^53 up, where reals lie 2 or more apart.
Big whole_halfway(Draw& draw, int i) {
    const std::pair<Big, Big> h = halfway_above(draw.real(1023 + 53, max_field, i % 2 == 1));
    return negated_if(h.first, draw.coin());  // the halfway point is whole, so h.second is 1
}

const WholeFamily whole_families[] = {
    {"AnySize", [](Draw& draw, int) { return draw.signed_whole(draw.in(1, 1100)); }},
    {"Halfway", whole_halfway},
    {"BesideHalfway",
     [](Draw& draw, int i) {
         const Big h = whole_halfway(draw, i);
         return plus(h, draw.coin() ? 1 : -1);
     }},
    // 2^1024 - 2^970 is halfway above the largest real: at and above it there is no real.
    {"NearTheLargest",
     [](Draw& draw, int i) {
         Big threshold = shifted(Big(1), 1024);
         mpz_sub(threshold.get(), threshold.get(), shifted(Big(1), 970).get());
         Big offset = draw.whole(i % 8 == 0 ? 0 : draw.in(1, 972));
         if (draw.coin()) mpz_neg(offset.get(), offset.get());
         mpz_add(threshold.get(), threshold.get(), offset.get());
         return negated_if(threshold, draw.coin());
     }},
};

void PrintTo(const WholeFamily& family, std::ostream* out) { *out << family.name; }

class WholeToReal : public testing::TestWithParam<WholeFamily> {};

TEST_P(WholeToReal, MatchesTheExactModel) {
    Draw draw(0x5eed0001);
    for (int i = 0; i < cases_per_family; ++i) {
        const Big w = GetParam().make(draw, i);
        const std::optional<double> expected = nearest_real(w, Big(1));
        const std::optional<double> got = to_whole(w).to_real();
        ASSERT_TRUE(same(got, expected))
            << decimal(w) << ": expected " << shown(expected) << ", got " << shown(got);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, WholeToReal, testing::ValuesIn(whole_families),
                         [](const testing::TestParamInfo<WholeFamily>& family) { return family.param.name; });

// --- divide of two whole numbers -----------------------------------------------------------------

struct Division {
    Big num, den;
};

struct DivisionFamily {
    const char* name;
    Division (*make)(Draw&, int i);
};

// The shorter operand of `shortest` to `longest` bits, the other `shift` bits longer (the divisor
// for a negative shift): a quotient near 2^shift.
Division lengths_apart(Draw& draw, long shortest, long longest, long shift) {
    const long bits = draw.in(shortest, longest);
    return {draw.signed_whole(bits + std::max(shift, 0L)), draw.signed_whole(bits + std::max(-shift, 0L))};
}

// A quotient halfway between two reals, normal or subnormal, moved by nudge / (den * 2^finer), and
// both operands multiplied by a common factor.
Division near_halfway(Draw& draw, int i, long finer, long nudge) {
    const std::pair<Big, Big> h = halfway_above(draw.real(0, max_field, i % 2 == 1));
    const Big factor = draw.whole(draw.in(1, 120));
    return {negated_if(times(plus(shifted(h.first, finer), nudge), factor), draw.coin()),
            negated_if(times(shifted(h.second, finer), factor), draw.coin())};
}

const DivisionFamily division_families[] = {
    // Up to 53 bits each both convert exactly, so that one IEEE division rounds; a few bits more
    // and they do not.
    {"SmallOperands",
     [](Draw& draw, int) {
         return Division{draw.signed_whole(draw.in(0, 60)), draw.signed_whole(draw.in(1, 60))};
     }},
    // Operands of up to 64 bits whose quotient is halfway between two reals, or one unit beside:
    // an odd 54-bit numerator over 2, both times a common factor, and over 2^k times that.
    {"SixtyFourBitTies",
     [](Draw& draw, int) {
         const long factor_bits = draw.in(1, 10);
         const Big factor = draw.whole(factor_bits);
         const Big odd = plus(shifted(draw.whole(53), 1), 1);
         const long k = draw.in(0, 64 - 54 - factor_bits);
         const long nudge = draw.in(-1, 1);
         return Division{negated_if(plus(times(odd, factor), nudge), draw.coin()),
                         negated_if(times(shifted(Big(1), 1 + k), factor), draw.coin())};
     }},
    {"AnySize",
     [](Draw& draw, int) {
         return Division{draw.signed_whole(draw.in(0, 1300)), draw.signed_whole(draw.in(1, 1300))};
     }},
    {"Halfway", [](Draw& draw, int i) { return near_halfway(draw, i, 0, 0); }},
    {"BesideHalfway",
     [](Draw& draw, int i) {
         const long finer = draw.in(0, 4);
         return near_halfway(draw, i, finer, draw.coin() ? 1 : -1);
     }},
    // Quotients from just above the smallest normal real down past half the smallest subnormal.
    {"Subnormal", [](Draw& draw, int) { return lengths_apart(draw, 1, 200, -draw.in(1000, 1140)); }},
    // Quotients on both sides of the largest real.
    {"NearTheLargest", [](Draw& draw, int) { return lengths_apart(draw, 1, 200, draw.in(1018, 1030)); }},
    // Operands far beyond the reals whose quotient is a real.
    {"OperandsBeyondReals",
     [](Draw& draw, int) { return lengths_apart(draw, 1100, 3000, draw.in(-1100, 1100)); }},
};

void PrintTo(const DivisionFamily& family, std::ostream* out) { *out << family.name; }

class WholeDivision : public testing::TestWithParam<DivisionFamily> {};

TEST_P(WholeDivision, MatchesTheExactModel) {
    Draw draw(0x5eed0002);
    for (int i = 0; i < cases_per_family; ++i) {
        const Division d = GetParam().make(draw, i);
        const std::optional<double> expected = nearest_real(d.num, d.den);
        const std::optional<math_lib::Value> q = math_lib::divide(to_whole(d.num), to_whole(d.den));
        ASSERT_TRUE(!q || std::holds_alternative<double>(*q)) << "a quotient that is not a real";
        std::optional<double> got;
        if (q) got = std::get<double>(*q);
        ASSERT_TRUE(same(got, expected)) << decimal(d.num) << " / " << decimal(d.den) << ": expected "
                                         << shown(expected) << ", got " << shown(got);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, WholeDivision, testing::ValuesIn(division_families),
                         [](const testing::TestParamInfo<DivisionFamily>& family) {
                             return family.param.name;
                         });

}  // namespace
