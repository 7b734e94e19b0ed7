// Floor division of whole numbers and their common divisors and multiples: in the word where both
// magnitudes fit 64 bits, through GMP's mpz_fdiv_q, mpz_fdiv_r, mpz_gcd and mpz_lcm otherwise.

#include <gmp.h>

#include <cstdint>
#include <numeric>
#include <optional>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/whole_operations.hpp"

namespace math_lib::detail {

namespace {

using View = WholeAccess::View;

// A GMP result of one of the functions below, which computes into `z`.
template <class Compute>
std::optional<Whole> computed(Compute compute) noexcept {
    mpz_t z;
    mpz_init(z);
    compute(z);
    return WholeAccess::adopt(z);
}

// Floor division of magnitudes of at most 64 bits each, with their signs: q and r as signs and
// magnitudes, so that every such pair (-2^64 < a, b < 2^64) divides in the word, with no GMP call.
// Where the signs differ and the division is not exact, the truncated quotient moves down by one and
// the remainder to the divisor's side, as floor division has it. b is not zero.
struct WordDivision {
    Whole quotient;
    Whole remainder;
};
WordDivision word_division(const Whole& a, const Whole& b) noexcept {
    const std::uint64_t x = WholeAccess::magnitude64(a);
    const std::uint64_t y = WholeAccess::magnitude64(b);
    const bool signs_differ = (a.sign() < 0) != (b.sign() < 0);
    std::uint64_t q = x / y;  // at most 2^64 - 1, and then r is 0
    std::uint64_t r = x % y;
    if (signs_differ && r != 0) {
        q += 1;  // x / y < 2^64 - 1 here, as y > 1
        r = y - r;
    }
    return {WholeAccess::wide(signs_differ && q != 0, 0, q), WholeAccess::wide(b.sign() < 0 && r != 0, 0, r)};
}

// q or r of a / b where both fit the word, floor rounded: the most frequent case, one division and
// no Whole built beyond the one asked for. b is neither 0 nor -1 (-2^63 / -1 leaves the word).
std::int64_t small_quotient(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
std::int64_t small_remainder(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t r = a % b;
    return (r != 0 && (r < 0) != (b < 0)) ? r + b : r;
}
bool small_pair(const Whole& a, const Whole& b) noexcept {
    return a.to_int64() && b.to_int64() && *b.to_int64() != 0 && *b.to_int64() != -1;
}

// Both operands within 64 bits of magnitude.
bool within_word(const Whole& a, const Whole& b) noexcept {
    return a.bit_length() <= 64 && b.bit_length() <= 64;
}

}  // namespace

Whole floor_quotient(const Whole& a, const Whole& b) noexcept {
    if (small_pair(a, b)) return Whole(small_quotient(*a.to_int64(), *b.to_int64()));
    if (within_word(a, b)) return word_division(a, b).quotient;
    const View va(a);
    const View vb(b);
    return *computed([&](mpz_ptr z) { mpz_fdiv_q(z, va.get(), vb.get()); });
}

Whole floor_remainder(const Whole& a, const Whole& b) noexcept {
    if (small_pair(a, b)) return Whole(small_remainder(*a.to_int64(), *b.to_int64()));
    if (within_word(a, b)) return word_division(a, b).remainder;
    const View va(a);
    const View vb(b);
    return *computed([&](mpz_ptr z) { mpz_fdiv_r(z, va.get(), vb.get()); });
}

Whole greatest_common_divisor(const Whole& a, const Whole& b) noexcept {
    if (within_word(a, b)) return Whole(std::gcd(WholeAccess::magnitude64(a), WholeAccess::magnitude64(b)));
    const View va(a, true);
    const View vb(b, true);
    return *computed([&](mpz_ptr z) { mpz_gcd(z, va.get(), vb.get()); });
}

std::optional<Whole> least_common_multiple(const Whole& a, const Whole& b) noexcept {
    if (within_word(a, b)) {
        const std::uint64_t x = WholeAccess::magnitude64(a);
        const std::uint64_t y = WholeAccess::magnitude64(b);
        if (x == 0 || y == 0) return Whole();
#if defined(__SIZEOF_INT128__)
        return Whole(static_cast<whole_uint128>(x / std::gcd(x, y)) * y);  // within 128 bits
#else
        std::uint64_t m = 0;
        if (!__builtin_mul_overflow(x / std::gcd(x, y), y, &m)) return Whole(m);
#endif
    }
    // At most the bits of both operands, so computed at once; adopting it judges the bound.
    const View va(a, true);
    const View vb(b, true);
    return computed([&](mpz_ptr z) { mpz_lcm(z, va.get(), vb.get()); });
}

}  // namespace math_lib::detail
