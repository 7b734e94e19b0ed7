// base ^ exp as a Whole: refused from the sizes before computing, and computed on limbs written in
// place, the odd part of the base powered and its factors of two shifted in at the end.

#include <gmp.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "math_lib/detail/whole_access.hpp"

namespace math_lib {

using Access = detail::WholeAccess;

namespace {

// base ^ exp by squaring, for a result known to lie within 63 bits.
std::int64_t narrow_power(std::int64_t base, std::uint64_t exp) noexcept {
    std::int64_t r = 1;
    for (;;) {
        if (exp & 1) r *= base;
        exp >>= 1;
        if (exp == 0) return r;
        base *= base;
    }
}

// odd ^ exp into `a`, with `b` beside it, each of room for the power's limbs and one more: squaring
// left to right, from `a` to `b` and back, multiplying in `odd` (of odd_count limbs, no more than
// the power's) where the exponent has a one. Gives the power's limb count; the power ends in the
// buffer that *a points to on return.
mp_size_t odd_power(mp_limb_t*& a, mp_limb_t*& b, const mp_limb_t* odd, mp_size_t odd_count,
                    std::uint64_t exp) noexcept {
    mpn_copyi(a, odd, odd_count);
    mp_size_t n = odd_count;
    for (int bit = static_cast<int>(std::bit_width(exp)) - 2; bit >= 0; --bit) {
        mpn_sqr(b, a, n);
        n = 2 * n - (b[2 * n - 1] == 0);
        std::swap(a, b);
        if (((exp >> bit) & 1) == 0) continue;
        if (odd_count == 1) {
            const mp_limb_t carry = mpn_mul_1(a, a, n, odd[0]);
            a[n] = carry;
            n += carry != 0;
        } else {
            mpn_mul(b, a, n, odd, odd_count);  // n >= odd_count: the power so far is at least odd
            n = n + odd_count - (b[n + odd_count - 1] == 0);
            std::swap(a, b);
        }
    }
    return n;
}

}  // namespace

std::optional<Whole> Whole::pow(const Whole& base, std::uint64_t exp) noexcept {
    if (exp == 0) return Whole(1);
    const std::size_t bits = base.bit_length();
    if (bits <= 1) {
        // 0, 1 and -1 stay small for every exponent.
        if (base.sign() < 0 && exp % 2 == 0) return Whole(1);
        return base;
    }
    // |base| >= 2^(bits-1), so the power has more than exp * (bits - 1) bits.
    if (exp > max_whole_bits / (bits - 1)) return std::nullopt;
    // |base| < 2^bits: a power of at most 63 bits is computed in the word.
    if (base.is_small() && bits * exp <= 63) return Whole(narrow_power(base.word_, exp));
    const Access::View vb(base);
    // Closer: the power has floor(exp * log2|base|) + 1 bits. mpz_get_d_2exp truncates, so d * 2^e
    // is at most |base|, and the margin covers the rounding of log2 and of the product; only a power
    // within a hair of the bound is computed to tell.
    long e = 0;
    const double d = std::fabs(mpz_get_d_2exp(&e, vb.get()));
    const double log2_lower = (static_cast<double>(e) + std::log2(d)) * (1.0 - 0x1p-40);
    if (static_cast<double>(exp) * log2_lower >= static_cast<double>(max_whole_bits)) return std::nullopt;

    // |base| = odd * 2^zeros: odd ^ exp has at most odd_bits * exp bits, then shifted by zeros * exp.
    const mp_limb_t* limbs = vb.limbs();
    mp_size_t count = vb.count();
    const mp_bitcnt_t zeros = mpn_scan1(limbs, 0);
    limbs += zeros / GMP_NUMB_BITS;
    count -= static_cast<mp_size_t>(zeros / GMP_NUMB_BITS);
    mp_limb_t* shifted = nullptr;  // the odd part, where the base's zeros do not end on a limb
    if (zeros % GMP_NUMB_BITS != 0) {
        shifted = Access::allocate(static_cast<std::size_t>(count));
        mpn_rshift(shifted, limbs, count, static_cast<unsigned>(zeros % GMP_NUMB_BITS));
        count -= shifted[count - 1] == 0;
        limbs = shifted;
    }
    const std::uint64_t odd_bits = static_cast<std::uint64_t>(count - 1) * GMP_NUMB_BITS +
                                   static_cast<std::uint64_t>(std::bit_width(limbs[count - 1]));
    const std::uint64_t shift = static_cast<std::uint64_t>(zeros) * exp;
    const auto room =
        static_cast<std::size_t>(odd_bits * exp / GMP_NUMB_BITS + 2 + shift / GMP_NUMB_BITS + 1);
    mp_limb_t* a = Access::allocate(room);
    mp_limb_t* b = Access::allocate(room);
    mp_size_t n = odd_power(a, b, limbs, count, exp);
    std::free(b);
    std::free(shifted);
    n = Access::shift_up(a, n, shift);
    // Within a hair of the bound, the count of bits decides.
    return Access::take(a, n, base.sign() < 0 && exp % 2 == 1);
}

}  // namespace math_lib
