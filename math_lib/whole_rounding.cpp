// Every rounding of a whole number to a real: its nearest real, and the nearest real to the
// quotient of two of them. Each is the exact value rounded once, to nearest, ties to even.

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/wide_integer.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

namespace {

using View = detail::WholeAccess::View;

constexpr int mantissa_bits = 53;
constexpr long min_exponent = -1074;  // weight of the lowest bit of the smallest subnormal

// The kept bits m, rounded by the first bit dropped and whether any later one is set: to nearest,
// ties to even. The one rounding rule of this file.
std::uint64_t round_half_even(std::uint64_t m, bool round_bit, bool sticky) noexcept {
    return m + (round_bit && (sticky || (m & 1) != 0) ? 1 : 0);
}

// The real nearest to (q + t) * 2^exp2, ties to even, where q > 0 is whole and 0 <= t < 1 is a
// tail known only by whether it is zero (sticky). No result beyond the range of reals.
std::optional<double> round_scaled(const mpz_t q, bool sticky, long exp2) noexcept {
    const long length = static_cast<long>(mpz_sizeinbase(q, 2));
    // Bits kept: 53 for normal results, fewer where the result is subnormal.
    long keep = mantissa_bits;
    if (length + exp2 - keep < min_exponent) keep = length + exp2 - min_exponent;
    const long drop = length - keep;
    if (drop <= 0) {
        // Exact: q has no more bits than fit (sticky is set only together with a long q).
        const double m = mpz_get_d(q);
        const double r = std::ldexp(m, static_cast<int>(std::max(exp2, -100000L)));
        if (std::isinf(r)) return std::nullopt;
        return r;
    }
    // The kept bits read straight off the limbs: at most 53 of them, from the limb holding bit
    // `drop` on, over as many limbs as they span (two of 64 bits, three of 32).
    std::uint64_t m = 0;
    bool round_bit = false;
    if (keep > 0) {
        const auto limb = static_cast<mp_size_t>(static_cast<mp_bitcnt_t>(drop) / GMP_NUMB_BITS);
        const long offset = drop % GMP_NUMB_BITS;
        const auto limbs = static_cast<mp_size_t>(mpz_size(q));
        for (long got = -offset, i = limb; got < keep && i < limbs; got += GMP_NUMB_BITS, ++i) {
            const auto bits = static_cast<std::uint64_t>(mpz_getlimbn(q, i));
            m |= got < 0 ? bits >> -got : bits << got;
        }
        m &= (std::uint64_t{1} << keep) - 1;
        round_bit = mpz_tstbit(q, static_cast<mp_bitcnt_t>(drop - 1)) != 0;
        sticky = sticky || mpz_scan1(q, 0) < static_cast<mp_bitcnt_t>(drop - 1);
    } else if (keep == 0) {
        round_bit = true;  // the top bit of q is the half of the lowest kept weight
        sticky = sticky || mpz_scan1(q, 0) < static_cast<mp_bitcnt_t>(length - 1);
    } else {
        sticky = true;  // far below half of the smallest subnormal: rounds to zero
    }
    m = round_half_even(m, round_bit, sticky);
    // m now has at most 54 bits and converts exactly; ldexp scales exactly or overflows.
    const auto mantissa = static_cast<double>(m);
    const long scale = exp2 + drop;
    const double r = std::ldexp(mantissa, static_cast<int>(std::min(scale, 100000L)));
    if (std::isinf(r)) return std::nullopt;
    return r;
}

}  // namespace

std::optional<double> Whole::to_real() const noexcept {
    // The hardware conversion rounds to nearest, ties to even, as the rule asks.
    if (is_small()) return static_cast<double>(word_);
    const View magnitude(*this, true);
    const std::optional<double> r = round_scaled(magnitude.get(), false, 0);
    if (!r) return std::nullopt;
    return sign() < 0 ? -*r : *r;
}

std::optional<double> Whole::divide(const Whole& a, const Whole& b) noexcept {
    if (b.is_zero()) {
        // Not reached through the operations, which refuse a zero divisor first; follow IEEE 754.
        const std::optional<double> x = a.to_real();
        if (!x) return std::nullopt;
        return *x / 0.0;
    }
    if (a.is_zero()) return b.sign() < 0 ? -0.0 : 0.0;
    // Scale so that the whole quotient has at least 55 bits, then round it with the remainder as
    // the sticky bit.
    const std::uint64_t ua = detail::WholeAccess::magnitude64(a), ub = detail::WholeAccess::magnitude64(b);
    if (ua != 0 && ub != 0) {
        // Their bits counted here, without a call.
        const auto a_bits = static_cast<int>(std::bit_width(ua)),
                   b_bits = static_cast<int>(std::bit_width(ub));
        // Both exact as reals, so that one IEEE division rounds once.
        if (a_bits <= mantissa_bits && b_bits <= mantissa_bits) return *a.to_real() / *b.to_real();
#if defined(__SIZEOF_INT128__)
        // Magnitudes of up to 64 bits: the scaled dividend fits 128 bits, and one integer division
        // gives a quotient of 55 or 56 bits. Its value lies between 2^-64 and 2^64: always a
        // normal real.
        const int shift = b_bits - a_bits + mantissa_bits + 2;
        detail::uint128 n = ua, d = ub;
        if (shift >= 0)
            n <<= shift;
        else
            d <<= -shift;
        const auto q = static_cast<std::uint64_t>(n / d);
        const int drop = static_cast<int>(std::bit_width(q)) - mantissa_bits;
        std::uint64_t m = q >> drop;
        const bool round_bit = ((q >> (drop - 1)) & 1) != 0;
        const bool sticky = n % d != 0 || (q & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0;
        m = round_half_even(m, round_bit, sticky);
        const double r = std::ldexp(static_cast<double>(m), drop - shift);
        return (a.sign() < 0) != (b.sign() < 0) ? -r : r;
#endif
        // Without 128-bit integers, the general way below gives the same bits.
    }
    // Larger: the magnitudes are read where they are; only the scaled one is new.
    const long shift =
        static_cast<long>(b.bit_length()) - static_cast<long>(a.bit_length()) + mantissa_bits + 2;
    const View num(a, true), den(b, true);
    mpz_t q, rem;
    mpz_inits(q, rem, nullptr);
    if (shift > 0) {
        mpz_mul_2exp(q, num.get(), static_cast<mp_bitcnt_t>(shift));  // divided in place below
        mpz_tdiv_qr(q, rem, q, den.get());
    } else {
        mpz_mul_2exp(rem, den.get(), static_cast<mp_bitcnt_t>(-shift));  // the divisor, scaled
        mpz_tdiv_qr(q, rem, num.get(), rem);
    }
    const bool sticky = mpz_sgn(rem) != 0;
    const std::optional<double> r = round_scaled(q, sticky, -shift);
    mpz_clears(q, rem, nullptr);
    if (!r) return std::nullopt;
    return (a.sign() < 0) != (b.sign() < 0) ? -*r : *r;
}

}  // namespace math_lib
