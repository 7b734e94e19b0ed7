#include "math_lib/whole.hpp"

#include <gmp.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/detail/wide_integer.hpp"

namespace math_lib {

using Access = detail::WholeAccess;
using View = Access::View;

namespace {

bool within_bound(mpz_srcptr z) noexcept {
    // Limbs counted first: only a number within a limb of the bound needs its bits counted.
    const std::size_t limbs = static_cast<std::size_t>(std::abs(z->_mp_size));
    if (limbs * GMP_NUMB_BITS <= max_whole_bits) return true;
    return mpz_sizeinbase(z, 2) <= max_whole_bits;
}

// -magnitude when negative, else +magnitude, when that fits in 64 bits (-2^63 included).
std::optional<std::int64_t> signed_value(bool negative, std::uint64_t magnitude) noexcept {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    if (magnitude > top || (magnitude == top && !negative)) return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

// The value of z when it fits in 64 bits.
std::optional<std::int64_t> fitting_value(mpz_srcptr z) noexcept {
    const int n = std::abs(z->_mp_size);
    if (n > Access::limbs_of_64_bits) return std::nullopt;
    return signed_value(z->_mp_size < 0, Access::magnitude64(z->_mp_d, n));
}

// Makes w (small or empty) hold a copy of `size` limbs (negative for a negative value).
void hold_copy(Whole& w, const mp_limb_t* limbs, int size) noexcept {
    const auto n = static_cast<std::size_t>(std::abs(size));
    mp_limb_t* copy = Access::allocate(n);
    std::memcpy(copy, limbs, n * sizeof(mp_limb_t));
    Access::hold(w, copy, size);
}

}  // namespace

mp_limb_t* detail::WholeAccess::allocate(std::size_t count) noexcept {
    // As GMP's own allocator does, a failed allocation ends the program: no operation can
    // report it, and none may go on without its limbs.
    void* limbs = std::malloc(count * sizeof(mp_limb_t));
    if (limbs == nullptr) std::abort();
    return static_cast<mp_limb_t*>(limbs);
}

std::optional<Whole> detail::WholeAccess::adopt(mpz_ptr z) noexcept {
    std::optional<Whole> w;
    if (within_bound(z)) {
        w.emplace();
        if (const std::optional<std::int64_t> v = fitting_value(z)) {
            w->word_ = *v;
        } else {
            hold_copy(*w, z->_mp_d, z->_mp_size);
        }
    }
    mpz_clear(z);
    return w;
}

void Whole::set_unsigned(std::uint64_t v) noexcept { *this = from_wide(false, 0, v); }

void Whole::set_wide(bool negative, std::uint64_t high, std::uint64_t low) noexcept {
    *this = from_wide(negative, high, low);
}

void Whole::copy_large(const Whole& o) noexcept { hold_copy(*this, Access::limbs(o), Access::size(o)); }

void Whole::release() noexcept { std::free(large_); }

Whole Whole::from_wide(bool negative, std::uint64_t high, std::uint64_t low) noexcept {
    Whole w;  // one object for every return, built in place
    if (high == 0)
        if (const std::optional<std::int64_t> v = signed_value(negative, low)) {
            w.word_ = *v;
            return w;
        }
    // One allocation of the limbs of 128 bits, written in place: far within the bound.
    constexpr int most = 2 * Access::limbs_of_64_bits;
    mp_limb_t* limbs = Access::allocate(most);
    int n = 0;
    for (const std::uint64_t word : {low, high})
        for (int i = 0; i < Access::limbs_of_64_bits; ++i)
            limbs[n++] = static_cast<mp_limb_t>(word >> (i * GMP_NUMB_BITS % 64));
    while (limbs[n - 1] == 0) --n;
    Access::hold(w, limbs, negative ? -n : n);
    return w;
}

std::size_t Whole::bit_length() const noexcept {
    if (is_small()) {
        const std::uint64_t magnitude = Access::magnitude64(*this);
        return static_cast<std::size_t>(std::bit_width(magnitude));
    }
    const View v(*this);
    return mpz_sizeinbase(v.get(), 2);
}

std::optional<Whole> Whole::from_decimal(std::string_view text) {
    return detail::read_whole_numeral(text, std::size_t(-1)).value;
}

std::string Whole::to_string() const {
    if (is_small()) {
        char digits[24];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, word_).ptr);
    }
    const View v(*this);
    std::string s(mpz_sizeinbase(v.get(), 10) + 2, '\0');
    mpz_get_str(s.data(), 10, v.get());
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
}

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
    // One allocation of the most limbs the result can have.
    mp_limb_t* rp = Access::allocate(static_cast<std::size_t>(xn + 1));
    mp_size_t rn = xn;
    if (same_sign) {
        rp[xn] = mpn_add(rp, x->_mp_d, xn, y->_mp_d, yn);
        rn += static_cast<mp_size_t>(rp[xn]);
    } else {
        mpn_sub(rp, x->_mp_d, xn, y->_mp_d, yn);  // no borrow: |x| > |y|
        while (rp[rn - 1] == 0) --rn;
    }
    Access::hold(w, rp, static_cast<int>(xs < 0 ? -rn : rn));
    // Operands within the bound can make a sum one bit beyond it; cancellation can make a value that
    // fits 64 bits, which is held small.
    if (static_cast<std::size_t>(rn) * GMP_NUMB_BITS > max_whole_bits && !within_bound(View(w).get()))
        return std::nullopt;
    if (rn <= Access::limbs_of_64_bits)
        if (const std::optional<std::int64_t> v = fitting_value(View(w).get())) return Whole(*v);
    return w;
}

namespace {

// Whether both values fit in 64 bits of magnitude, given their magnitude64() (0 for one that does
// not fit, and for zero).
bool both_narrow(const Whole& a, std::uint64_t ua, const Whole& b, std::uint64_t ub) noexcept {
    return (ua != 0 || a.is_zero()) && (ub != 0 || b.is_zero());
}

// -a when a_negative, else +a, plus -b when b_negative, else +b, for magnitudes of 64 bits.
struct SignedWide {
    bool negative;
    detail::Wide magnitude;
};
SignedWide narrow_sum(std::uint64_t a, bool a_negative, std::uint64_t b, bool b_negative) noexcept {
    if (a_negative == b_negative) return {a_negative, detail::wide_sum(a, b)};
    if (a >= b) return {a_negative, {0, a - b}};
    return {b_negative, {0, b - a}};
}

}  // namespace

std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_add_overflow(a.word_, b.word_, &r)) return Whole(r);
    // Magnitudes of 64 bits, a large one among them included, are added in 128 bits: no GMP call
    // but the one allocation of a result that does not fit.
    const std::uint64_t ua = Access::magnitude64(a), ub = Access::magnitude64(b);
    if (both_narrow(a, ua, b, ub)) {
        const SignedWide s = narrow_sum(ua, a.sign() < 0, ub, b.sign() < 0);
        return Whole::from_wide(s.negative, s.magnitude.high, s.magnitude.low);
    }
    return Whole::limb_sum(a, b, false);
}

std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_sub_overflow(a.word_, b.word_, &r)) return Whole(r);
    const std::uint64_t ua = Access::magnitude64(a), ub = Access::magnitude64(b);
    if (both_narrow(a, ua, b, ub)) {
        const SignedWide s = narrow_sum(ua, a.sign() < 0, ub, b.sign() >= 0);
        return Whole::from_wide(s.negative, s.magnitude.high, s.magnitude.low);
    }
    return Whole::limb_sum(a, b, true);
}

std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_mul_overflow(a.word_, b.word_, &r)) return Whole(r);
    const std::uint64_t ua = Access::magnitude64(a), ub = Access::magnitude64(b);
    if (both_narrow(a, ua, b, ub)) {
        const detail::Wide m = detail::wide_product(ua, ub);
        return Whole::from_wide(a.sign() * b.sign() < 0, m.high, m.low);
    }
    if (a.is_zero() || b.is_zero()) return Whole();
    // The product has at least bits(a) + bits(b) - 1 bits: refuse before computing it.
    if (a.bit_length() + b.bit_length() - 1 > max_whole_bits) return std::nullopt;
    // On the limbs into a result allocated once, the longer operand first, as GMP asks.
    const View va(a), vb(b);
    mpz_srcptr x = va.get(), y = vb.get();
    mp_size_t xn = std::abs(x->_mp_size), yn = std::abs(y->_mp_size);
    if (xn < yn) {
        std::swap(x, y);
        std::swap(xn, yn);
    }
    mp_limb_t* rp = Access::allocate(static_cast<std::size_t>(xn + yn));
    if (x->_mp_d == y->_mp_d && xn == yn)
        mpn_sqr(rp, x->_mp_d, xn);
    else
        mpn_mul(rp, x->_mp_d, xn, y->_mp_d, yn);
    const mp_size_t rn = xn + yn - (rp[xn + yn - 1] == 0 ? 1 : 0);
    Whole w;
    Access::hold(w, rp, static_cast<int>((a.sign() < 0) != (b.sign() < 0) ? -rn : rn));
    if (static_cast<std::size_t>(rn) * GMP_NUMB_BITS > max_whole_bits && !within_bound(View(w).get()))
        return std::nullopt;
    return w;  // larger than 64 bits, as one operand is
}

std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept {
    if (a.is_small() && b.is_small()) return a.word_ <=> b.word_;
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
    mpz_pow_ui(r, vb.get(), static_cast<unsigned long>(exp));  // exp <= max_whole_bits here
    return Access::adopt(r);
}

std::partial_ordering operator<=>(const Whole& a, double b) noexcept {
    if (std::isnan(b)) return std::partial_ordering::unordered;
    if (std::isinf(b)) return b > 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    const View va(a);
    return mpz_cmp_d(va.get(), b) <=> 0;  // exact: GMP compares without rounding either side
}

}  // namespace math_lib
