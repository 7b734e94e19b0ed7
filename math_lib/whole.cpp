#include "math_lib/whole.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/detail/wide_integer.hpp"

namespace math_lib {

namespace {

bool within_bound(const mpz_t z) noexcept {
    // Limbs counted first: only a number within a limb of the bound needs its bits counted.
    const std::size_t limbs = static_cast<std::size_t>(std::abs(z->_mp_size));
    if (limbs * GMP_NUMB_BITS <= max_whole_bits) return true;
    return mpz_sizeinbase(z, 2) <= max_whole_bits;
}

// Limbs from GMP's own allocator, which mpz_clear frees them with.
mp_limb_t* allocate_limbs(std::size_t count) noexcept {
    void* (*allocate)(std::size_t);
    mp_get_memory_functions(&allocate, nullptr, nullptr);
    return static_cast<mp_limb_t*>(allocate(count * sizeof(mp_limb_t)));
}

// -magnitude when negative, else +magnitude, when that fits in 64 bits (-2^63 included).
std::optional<std::int64_t> signed_value(bool negative, std::uint64_t magnitude) noexcept {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    if (magnitude > top || (magnitude == top && !negative)) return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

// The value of z when it fits in 64 bits, read off its limbs.
std::optional<std::int64_t> fitting_value(const mpz_t z) noexcept {
    const int size = z->_mp_size;
    if (size == 0) return 0;
    if (size > 1 || size < -1) return std::nullopt;
    return signed_value(size < 0, z->_mp_d[0]);
}

}  // namespace

void Whole::set_unsigned(unsigned long long v) noexcept {
    if (v <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
        set_small(static_cast<std::int64_t>(v));
        return;
    }
    static_assert(sizeof(unsigned long) == sizeof(unsigned long long), "LP64 platform expected");
    mpz_init_set_ui(&z_, static_cast<unsigned long>(v));
}

std::optional<Whole> Whole::adopt(mpz_t z) noexcept {
    if (!within_bound(z)) {
        mpz_clear(z);
        return std::nullopt;
    }
    Whole w;
    if (const std::optional<std::int64_t> v = fitting_value(z)) {
        w.set_small(*v);
        mpz_clear(z);
    } else {
        w.hold_limbs(z->_mp_d, z->_mp_alloc, z->_mp_size);  // the limbs change owner
    }
    return w;
}

Whole Whole::from_limbs(bool negative, std::uint64_t high, std::uint64_t low) noexcept {
    Whole w;  // one object for every return, built in place
    if (high == 0)
        if (const std::optional<std::int64_t> v = signed_value(negative, low)) {
            w.set_small(*v);
            return w;
        }
    // One allocation of two limbs, written in place: far within the bound.
    mp_limb_t* limbs = allocate_limbs(2);
    limbs[0] = low;
    limbs[1] = high;
    const int size = high != 0 ? 2 : 1;
    w.hold_limbs(limbs, 2, negative ? -size : size);
    return w;
}

std::size_t Whole::bit_length() const noexcept {
    if (!is_small()) return mpz_sizeinbase(&z_, 2);
    const std::uint64_t magnitude = *magnitude64();
    return magnitude == 0 ? 0 : static_cast<std::size_t>(64 - __builtin_clzll(magnitude));
}

std::optional<Whole> Whole::from_decimal(std::string_view text) {
    return detail::read_whole_numeral(text, std::size_t(-1)).value;
}

std::string Whole::to_string() const {
    if (is_small()) {
        char digits[24];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, small()).ptr);
    }
    std::string s(mpz_sizeinbase(&z_, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, &z_);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
}

namespace {

using View = detail::WholeAccess::View;

// The product of two wholes by GMP, into a fresh result.
std::optional<Whole> gmp_product(const Whole& a, const Whole& b) noexcept {
    const View va(a), vb(b);
    mpz_t r;
    mpz_init(r);
    mpz_mul(r, va.get(), vb.get());
    return detail::WholeAccess::adopt(r);
}

// Operands of at most 64 bits of magnitude, the one held by GMP among them included: the result
// is computed in 128 bits, with no GMP call but the one allocation of a result that does not fit.
struct Narrow {
    std::uint64_t a, b;
    bool a_negative, b_negative;
};
std::optional<Narrow> narrow(const Whole& a, const Whole& b) noexcept {
    const std::optional<std::uint64_t> ua = detail::WholeAccess::magnitude64(a);
    if (!ua) return std::nullopt;
    const std::optional<std::uint64_t> ub = detail::WholeAccess::magnitude64(b);
    if (!ub) return std::nullopt;
    return Narrow{*ua, *ub, a.sign() < 0, b.sign() < 0};
}

// -a when a_negative, +a, plus -b when b_negative, +b; magnitudes of 64 bits.
Whole narrow_sum(std::uint64_t a, bool a_negative, std::uint64_t b, bool b_negative) noexcept {
    if (a_negative == b_negative) {
        const detail::uint128 m = detail::uint128{a} + b;
        return detail::WholeAccess::from_limbs(a_negative, static_cast<std::uint64_t>(m >> 64),
                                               static_cast<std::uint64_t>(m));
    }
    if (a >= b) return detail::WholeAccess::from_limbs(a_negative, 0, a - b);
    return detail::WholeAccess::from_limbs(b_negative, 0, b - a);
}

}  // namespace

std::optional<Whole> Whole::limb_sum(const Whole& a, const Whole& b, bool subtract) noexcept {
    const View va(a), vb(b);
    mpz_srcptr x = va.get(), y = vb.get();
    int xs = x->_mp_size, ys = subtract ? -y->_mp_size : y->_mp_size;
    mp_size_t xn = std::abs(xs), yn = std::abs(ys);
    const bool same_sign = (xs < 0) == (ys < 0);
    Whole w;
    // The larger magnitude first; when the signs differ, the larger value.
    if (xn < yn) {
        std::swap(x, y);
        std::swap(xs, ys);
        std::swap(xn, yn);
    } else if (!same_sign && xn == yn) {
        const int order = mpn_cmp(x->_mp_d, y->_mp_d, xn);
        if (order == 0) return w;  // x - x
        if (order < 0) {
            std::swap(x, y);
            std::swap(xs, ys);
        }
    }
    // One allocation of the most limbs the result can have, as GMP itself would grow a fresh number.
    const mp_size_t alloc = xn + 1;
    mp_limb_t* rp = allocate_limbs(static_cast<std::size_t>(alloc));
    mp_size_t rn = xn;
    if (same_sign) {
        rp[xn] = mpn_add(rp, x->_mp_d, xn, y->_mp_d, yn);
        rn += static_cast<mp_size_t>(rp[xn]);
    } else {
        mpn_sub(rp, x->_mp_d, xn, y->_mp_d, yn);  // no borrow: |x| > |y|
        while (rp[rn - 1] == 0) --rn;
    }
    w.hold_limbs(rp, static_cast<int>(alloc), static_cast<int>(xs < 0 ? -rn : rn));
    // Operands within the bound can make a sum one bit beyond it; cancellation can make a value that
    // fits 64 bits, which is held small.
    if (static_cast<std::size_t>(rn) * GMP_NUMB_BITS > max_whole_bits && !within_bound(&w.z_))
        return std::nullopt;
    if (rn == 1)
        if (const std::optional<std::int64_t> v = fitting_value(&w.z_)) return Whole(*v);
    return w;
}

std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_add_overflow(a.small(), b.small(), &r)) return Whole(r);
    if (const std::optional<Narrow> n = narrow(a, b))
        return narrow_sum(n->a, n->a_negative, n->b, n->b_negative);
    return Whole::limb_sum(a, b, false);
}

std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_sub_overflow(a.small(), b.small(), &r)) return Whole(r);
    if (const std::optional<Narrow> n = narrow(a, b))
        return narrow_sum(n->a, n->a_negative, n->b, !n->b_negative);
    return Whole::limb_sum(a, b, true);
}

std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_mul_overflow(a.small(), b.small(), &r)) return Whole(r);
    if (const std::optional<Narrow> n = narrow(a, b)) {
        const detail::uint128 m = detail::uint128{n->a} * n->b;
        return detail::WholeAccess::from_limbs(n->a_negative != n->b_negative,
                                               static_cast<std::uint64_t>(m >> 64),
                                               static_cast<std::uint64_t>(m));
    }
    // The product has at least bits(a) + bits(b) - 1 bits: refuse before computing it.
    if (!a.is_zero() && !b.is_zero() && a.bit_length() + b.bit_length() - 1 > max_whole_bits)
        return std::nullopt;
    return gmp_product(a, b);
}

std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept {
    if (a.is_small() && b.is_small()) return a.small() <=> b.small();
    const View va(a), vb(b);
    return mpz_cmp(va.get(), vb.get()) <=> 0;
}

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
    const View vb(base);
    // Closer: the power has floor(exp * log2|base|) + 1 bits. mpz_get_d_2exp truncates, so d * 2^e
    // is at most |base|, and the margin covers the rounding of log2 and of the product; only a power
    // within a hair of the bound is computed to tell.
    long e = 0;
    const double d = std::fabs(mpz_get_d_2exp(&e, vb.get()));
    const double log2_lower = (static_cast<double>(e) + std::log2(d)) * (1.0 - 0x1p-40);
    if (static_cast<double>(exp) * log2_lower >= static_cast<double>(max_whole_bits)) return std::nullopt;
    mpz_t r;
    mpz_init(r);
    mpz_pow_ui(r, vb.get(), static_cast<unsigned long>(exp));
    return adopt(r);
}

std::partial_ordering operator<=>(const Whole& a, double b) noexcept {
    if (std::isnan(b)) return std::partial_ordering::unordered;
    if (std::isinf(b)) return b > 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    const detail::WholeAccess::View va(a);
    return mpz_cmp_d(va.get(), b) <=> 0;  // exact: GMP compares without rounding either side
}

}  // namespace math_lib
