#include "math_lib/whole.hpp"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "math_lib/detail/hash_mix.hpp"
#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/detail/wide_integer.hpp"

namespace math_lib {

using Access = detail::WholeAccess;
using View = Access::View;
using detail::hash_mix;

namespace {

// Bits of the magnitude of `count` limbs, whose top limb is not zero.
std::size_t bits_of(const mp_limb_t* limbs, mp_size_t count) noexcept {
    return static_cast<std::size_t>(count - 1) * GMP_NUMB_BITS +
           static_cast<std::size_t>(std::bit_width(static_cast<std::uint64_t>(limbs[count - 1])));
}

bool within_bound(const mp_limb_t* limbs, mp_size_t count) noexcept {
    // Limbs counted first: only a number within a limb of the bound needs its bits counted.
    if (static_cast<std::size_t>(count) * GMP_NUMB_BITS <= max_whole_bits) return true;
    return bits_of(limbs, count) <= max_whole_bits;
}

// -magnitude when negative, else +magnitude, when that fits in 64 bits (-2^63 included).
std::optional<std::int64_t> signed_value(bool negative, std::uint64_t magnitude) noexcept {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    if (magnitude > top || (magnitude == top && !negative)) return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

// The value of `count` limbs (negative when `negative`) when it fits in 64 bits.
std::optional<std::int64_t> fitting_value(const mp_limb_t* limbs, mp_size_t count, bool negative) noexcept {
    if (count > Access::limbs_of_64_bits) return std::nullopt;
    return signed_value(negative, Access::magnitude64(limbs, static_cast<int>(count)));
}

// Makes w (small or empty) hold a copy of `size` limbs (negative for a negative value).
void hold_copy(Whole& w, const mp_limb_t* limbs, int size) noexcept {
    const auto n = static_cast<std::size_t>(std::abs(size));
    mp_limb_t* copy = Access::allocate(n);
    std::memcpy(copy, limbs, n * sizeof(mp_limb_t));
    Access::hold(w, copy, size);
}

// Makes w (small or empty) hold -(high * 2^64 + low) when negative, else +(high * 2^64 + low), a
// value beyond 64 bits: one allocation of the limbs of 128 bits, written in place.
void hold_wide(Whole& w, bool negative, std::uint64_t high, std::uint64_t low) noexcept {
    constexpr int most = 2 * Access::limbs_of_64_bits;
    mp_limb_t* limbs = Access::allocate(most);
    int n = 0;
    for (const std::uint64_t word : {low, high})
        for (int i = 0; i < Access::limbs_of_64_bits; ++i)
            limbs[n++] = static_cast<mp_limb_t>(word >> (i * GMP_NUMB_BITS % 64));
    while (limbs[n - 1] == 0) --n;
    Access::hold(w, limbs, negative ? -n : n);
}

}  // namespace

mp_limb_t* detail::WholeAccess::allocate(std::size_t count) noexcept {
    // As GMP's own allocator does, a failed allocation ends the program: no operation can
    // report it, and none may go on without its limbs.
    void* limbs = std::malloc(count * sizeof(mp_limb_t));
    if (limbs == nullptr) std::abort();
    return static_cast<mp_limb_t*>(limbs);
}

mp_limb_t* detail::WholeAccess::reallocate(mp_limb_t* limbs, std::size_t count) noexcept {
    void* resized = std::realloc(limbs, count * sizeof(mp_limb_t));
    if (resized == nullptr) std::abort();  // as allocate
    return static_cast<mp_limb_t*>(resized);
}

[[gnu::noinline]] std::optional<Whole> detail::WholeAccess::take(mp_limb_t* limbs, mp_size_t count,
                                                                 bool negative) noexcept {
    while (count > 0 && limbs[count - 1] == 0) --count;
    std::optional<Whole> w;
    if (const std::optional<std::int64_t> v = fitting_value(limbs, count, negative)) {
        w.emplace(*v);
    } else if (within_bound(limbs, count)) {
        w.emplace();
        hold(*w, limbs, static_cast<int>(negative ? -count : count));
        return w;
    }
    std::free(limbs);
    return w;
}

std::optional<Whole> detail::WholeAccess::adopt(mpz_ptr z) noexcept {
    std::optional<Whole> w;
    const auto count = static_cast<mp_size_t>(mpz_size(z));
    const mp_limb_t* limbs = mpz_limbs_read(z);
    if (const std::optional<std::int64_t> v = fitting_value(limbs, count, mpz_sgn(z) < 0)) {
        w.emplace(*v);
    } else if (within_bound(limbs, count)) {
        w.emplace();
        hold_copy(*w, limbs, mpz_sgn(z) < 0 ? -static_cast<int>(count) : static_cast<int>(count));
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
    hold_wide(w, negative, high, low);
    return w;
}

std::size_t Whole::bit_length() const noexcept {
    if (is_small()) {
        const std::uint64_t magnitude = Access::magnitude64(*this);
        return static_cast<std::size_t>(std::bit_width(magnitude));
    }
    // Counted off the top limb: no GMP call, as the large operators' bound checks ask for it.
    return bits_of(Access::limbs(*this), std::abs(Access::size(*this)));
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

namespace {

// The value of the `count` limbs at `limbs`, the top one not zero, more than 64 bits: held by the
// result, which is refused (and the limbs freed) beyond the bound. Inline in the operators' large
// paths: WholeAccess::take's checks for a value that may fit 64 bits cost as much as a sum's own.
[[gnu::always_inline]] inline std::optional<Whole> hold_beyond_word(mp_limb_t* limbs, mp_size_t count,
                                                                    bool negative) noexcept {
    std::optional<Whole> w;
    if (!within_bound(limbs, count)) {
        std::free(limbs);
        return w;
    }
    w.emplace();
    Access::hold(*w, limbs, static_cast<int>(negative ? -count : count));
    return w;
}

// a + b, or a - b when `subtract`, on limbs: operands of which one is beyond 64 bits.
[[gnu::always_inline]] inline std::optional<Whole> sum_on_limbs(const Whole& a, const Whole& b,
                                                                bool subtract) noexcept {
    const View va(a), vb(b);
    const mp_limb_t *x = va.limbs(), *y = vb.limbs();
    mp_size_t xn = va.count(), yn = vb.count();
    bool x_negative = va.negative(), y_negative = vb.negative() != subtract;
    const bool same_sign = x_negative == y_negative;
    Whole w;
    // The larger magnitude first; when the signs differ, the larger value.
    if (xn < yn) {
        std::swap(x, y);
        std::swap(x_negative, y_negative);
        std::swap(xn, yn);
    } else if (!same_sign && xn == yn) {
        const int order = mpn_cmp(x, y, xn);
        if (order == 0) return w;  // x - x
        if (order < 0) {
            std::swap(x, y);
            std::swap(x_negative, y_negative);
        }
    }
    // One allocation of the most limbs the result can have.
    mp_limb_t* rp = Access::allocate(static_cast<std::size_t>(xn + 1));
    mp_size_t rn = xn;
    if (same_sign) {
        rp[xn] = mpn_add(rp, x, xn, y, yn);
        rn += static_cast<mp_size_t>(rp[xn]);
    } else {
        mpn_sub(rp, x, xn, y, yn);  // no borrow: |x| > |y|
        while (rp[rn - 1] == 0) --rn;
    }
    // Operands within the bound can make a sum one bit beyond it; cancellation can make a value that
    // fits 64 bits, which is held small.
    if (rn > Access::limbs_of_64_bits) return hold_beyond_word(rp, rn, x_negative);
    return Access::take(rp, rn, x_negative);
}

// a + b, or a - b when `subtract`, in a's block: when a is large, of at least b's limbs, and the
// result cannot leave the bound. False, with a as it was, where it is not done so.
bool sum_in_place(Whole& a, const Whole& b, bool subtract) noexcept {
    if (&a == &b || Access::is_small(a)) return false;
    const View vb(b);
    const int size = Access::size(a);
    const auto xn = static_cast<mp_size_t>(std::abs(size));
    const mp_size_t yn = vb.count();
    const mp_limb_t* y = vb.limbs();
    const bool x_negative = size < 0;
    const bool y_negative = vb.negative() != subtract;
    if (xn < yn) return false;
    if (yn == 0) return true;  // + 0
    if (x_negative == y_negative && std::max(bits_of(Access::limbs(a), xn), bits_of(y, yn)) >= max_whole_bits)
        return false;  // a sum one bit beyond the bound: the operator refuses it
    mp_limb_t* x = Access::limbs(a);
    bool negative = x_negative;
    mp_size_t rn = xn;
    if (x_negative == y_negative) {
        // Room for the carry: within the block already when it was allocated with some.
        x = Access::reallocate(x, static_cast<std::size_t>(xn + 1));
        x[xn] = mpn_add(x, x, xn, y, yn);
        rn += static_cast<mp_size_t>(x[xn]);
    } else {
        if (xn > yn || mpn_cmp(x, y, xn) >= 0) {
            mpn_sub(x, x, xn, y, yn);  // no borrow: |x| >= |y|
        } else {
            mpn_sub_n(x, y, x, xn);  // |y| > |x|, of as many limbs
            negative = y_negative;
        }
        while (rn > 0 && x[rn - 1] == 0) --rn;
    }
    Access::hold(a, nullptr, 0);  // the limbs go to take(), which may hold the value small
    a = *Access::take(x, rn, negative);
    return true;
}

}  // namespace

bool Whole::add(const Whole& b) noexcept {
    if (sum_in_place(*this, b, false)) return true;
    std::optional<Whole> sum = *this + b;
    if (!sum) return false;
    *this = std::move(*sum);
    return true;
}

bool Whole::subtract(const Whole& b) noexcept {
    if (sum_in_place(*this, b, true)) return true;
    std::optional<Whole> difference = *this - b;
    if (!difference) return false;
    *this = std::move(*difference);
    return true;
}

namespace {

// Whether both values fit in 64 bits of magnitude: read off the limb counts alone, so that the
// paths of longer operands go to their limbs with no magnitude built first.
bool both_narrow(const Whole& a, const Whole& b) noexcept {
    constexpr int most = Access::limbs_of_64_bits;
    return (Access::is_small(a) || std::abs(Access::size(a)) <= most) &&
           (Access::is_small(b) || std::abs(Access::size(b)) <= most);
}

// |w| for a value of which both_narrow holds: a large one (2^63 or more) has then exactly the limbs
// of 64 bits, read with no count to check.
std::uint64_t narrow_magnitude(const Whole& w) noexcept {
    if (Access::is_small(w)) {
        const std::int64_t v = Access::small(w);
        return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    }
    return Access::magnitude64(Access::limbs(w), Access::limbs_of_64_bits);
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

// a * b on the limbs, for operands of which one is beyond 64 bits.
[[gnu::always_inline]] inline std::optional<Whole> limb_product(const Whole& a, const Whole& b) noexcept {
    // On the limbs into a result allocated once, the longer operand first, as GMP asks.
    const View va(a), vb(b);
    const mp_limb_t *x = va.limbs(), *y = vb.limbs();
    mp_size_t xn = va.count(), yn = vb.count();
    if (xn < yn) {
        std::swap(x, y);
        std::swap(xn, yn);
    }
    mp_limb_t* rp = Access::allocate(static_cast<std::size_t>(xn + yn));
    if (x == y && xn == yn)
        mpn_sqr(rp, x, xn);
    else
        mpn_mul(rp, x, xn, y, yn);
    // Larger than 64 bits, as one operand is.
    const mp_size_t rn = xn + yn - (rp[xn + yn - 1] == 0 ? 1 : 0);
    return hold_beyond_word(rp, rn, (a.sign() < 0) != (b.sign() < 0));
}

// -m when negative, else +m, built in the result: held in the word with no call where it fits.
[[gnu::always_inline]] inline std::optional<Whole> narrow_result(bool negative, detail::Wide m) noexcept {
    std::optional<Whole> r(std::in_place);
    if (m.high == 0)
        if (const std::optional<std::int64_t> v = signed_value(negative, m.low)) {
            *r = Whole(*v);
            return r;
        }
    hold_wide(*r, negative, m.high, m.low);
    return r;
}

// The operators' paths beyond two words with no overflow: out of line, so that the operators are a
// few instructions, with no frame, on the path of small operands.
template <bool subtract>
[[gnu::noinline]] std::optional<Whole> beyond_word_sum(const Whole& a, const Whole& b) noexcept {
    // Magnitudes of 64 bits, a large one among them included, are added in 128 bits: no GMP call
    // but the one allocation of a result that does not fit.
    if (both_narrow(a, b)) {
        const std::uint64_t ua = narrow_magnitude(a), ub = narrow_magnitude(b);
        const SignedWide s = narrow_sum(ua, a.sign() < 0, ub, subtract ? b.sign() >= 0 : b.sign() < 0);
        return narrow_result(s.negative, s.magnitude);
    }
    return sum_on_limbs(a, b, subtract);
}

[[gnu::noinline]] std::optional<Whole> beyond_word_product(const Whole& a, const Whole& b) noexcept {
    if (both_narrow(a, b)) {
        const std::uint64_t ua = narrow_magnitude(a), ub = narrow_magnitude(b);
        return narrow_result(a.sign() * b.sign() < 0, detail::wide_product(ua, ub));
    }
    if (a.is_zero() || b.is_zero()) return Whole();
    // The product has at least bits(a) + bits(b) - 1 bits: refuse before computing it.
    if (a.bit_length() + b.bit_length() - 1 > max_whole_bits) return std::nullopt;
    return limb_product(a, b);
}

}  // namespace

std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_add_overflow(a.word_, b.word_, &r)) [[likely]]
        return Whole(r);
    return beyond_word_sum<false>(a, b);
}

std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_sub_overflow(a.word_, b.word_, &r)) [[likely]]
        return Whole(r);
    return beyond_word_sum<true>(a, b);
}

std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept {
    std::int64_t r;
    if (a.is_small() && b.is_small() && !__builtin_mul_overflow(a.word_, b.word_, &r)) [[likely]]
        return Whole(r);
    return beyond_word_product(a, b);
}

std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept {
    if (a.is_small() && b.is_small()) return a.word_ <=> b.word_;
    const View va(a), vb(b);
    return mpz_cmp(va.get(), vb.get()) <=> 0;
}

std::partial_ordering operator<=>(const Whole& a, double b) noexcept {
    if (std::isnan(b)) return std::partial_ordering::unordered;
    if (std::isinf(b)) return b > 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    const View va(a);
    return mpz_cmp_d(va.get(), b) <=> 0;  // exact: GMP compares without rounding either side
}

// Each value has one form (held in its word exactly when it fits), so its form can be hashed.
std::uint64_t detail::hash_of(const Whole& w) noexcept {
    if (Access::is_small(w)) return hash_mix(0, static_cast<std::uint64_t>(Access::small(w)));
    std::uint64_t h = hash_mix(1, static_cast<std::uint64_t>(Access::size(w)));
    const mp_limb_t* limbs = Access::limbs(w);
    for (int i = 0, n = std::abs(Access::size(w)); i < n; ++i)
        h = hash_mix(h, static_cast<std::uint64_t>(limbs[i]));
    return h;
}

std::size_t hash_value(const Whole& w) noexcept { return static_cast<std::size_t>(detail::hash_of(w)); }

bool detail::is_even(const Whole& w) noexcept {
    if (Access::is_small(w)) return (Access::small(w) & 1) == 0;
    return (Access::limbs(w)[0] & 1) == 0;
}

std::optional<Whole> detail::whole_equal_to(double k) noexcept {
    if (!std::isfinite(k) || std::trunc(k) != k) return std::nullopt;
    // Within 2^63 the conversion is exact; beyond, |k| is its 53-bit mantissa times a power of two
    // of at least 2^11, written into the limbs where it lands.
    if (std::fabs(k) < 0x1p63) return Whole(static_cast<std::int64_t>(k));
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(k), &exponent);  // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    const auto count = static_cast<mp_size_t>((exponent + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);
    mp_limb_t* limbs = Access::allocate(static_cast<std::size_t>(count));
    std::fill(limbs, limbs + count, mp_limb_t{0});
    // The mantissa's bits from bit `shift` on, over the two or three limbs they reach.
    for (int bit = 0; bit < 53; bit += GMP_NUMB_BITS) {
        const int at = shift + bit;
        const auto part = static_cast<mp_limb_t>(mantissa >> bit);
        limbs[at / GMP_NUMB_BITS] |= part << (at % GMP_NUMB_BITS);
        if (at % GMP_NUMB_BITS != 0 && at / GMP_NUMB_BITS + 1 < count)
            limbs[at / GMP_NUMB_BITS + 1] |= part >> (GMP_NUMB_BITS - at % GMP_NUMB_BITS);
    }
    return Access::take(limbs, count, k < 0);
}

}  // namespace math_lib
