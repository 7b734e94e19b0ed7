// Floor division of whole numbers and their common divisors and multiples: in the word where both
// operands fit 64 bits, through GMP's mpz_fdiv_q, mpz_fdiv_r, mpz_gcd and mpz_lcm otherwise.

#include <gmp.h>

#include <cstdint>
#include <limits>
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

// q and r of a / b in the word, floor rounded, when both fit it; b is not zero.
struct SmallDivision {
    std::int64_t quotient;
    std::int64_t remainder;
};
SmallDivision small_division(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t q = a / b;  // truncated; b == -1 never comes here
    std::int64_t r = a % b;
    if (r != 0 && (r < 0) != (b < 0)) {
        q -= 1;
        r += b;
    }
    return {q, r};
}

}  // namespace

Whole floor_quotient(const Whole& a, const Whole& b) noexcept {
    if (const std::optional<std::int64_t> y = b.to_int64()) {
        // a / -1 is -a, also for -2^63, whose negation leaves the word.
        if (*y == -1) return *(Whole() - a);
        if (const std::optional<std::int64_t> x = a.to_int64()) return Whole(small_division(*x, *y).quotient);
    }
    const View va(a);
    const View vb(b);
    return *computed([&](mpz_ptr z) { mpz_fdiv_q(z, va.get(), vb.get()); });
}

Whole floor_remainder(const Whole& a, const Whole& b) noexcept {
    if (const std::optional<std::int64_t> y = b.to_int64()) {
        if (*y == -1) return Whole();
        if (const std::optional<std::int64_t> x = a.to_int64())
            return Whole(small_division(*x, *y).remainder);
    }
    const View va(a);
    const View vb(b);
    return *computed([&](mpz_ptr z) { mpz_fdiv_r(z, va.get(), vb.get()); });
}

Whole greatest_common_divisor(const Whole& a, const Whole& b) noexcept {
    if (a.to_int64() && b.to_int64())
        return Whole(std::gcd(WholeAccess::magnitude64(a), WholeAccess::magnitude64(b)));
    const View va(a, true);
    const View vb(b, true);
    return *computed([&](mpz_ptr z) { mpz_gcd(z, va.get(), vb.get()); });
}

std::optional<Whole> least_common_multiple(const Whole& a, const Whole& b) noexcept {
    if (a.to_int64() && b.to_int64()) {
        const std::uint64_t x = WholeAccess::magnitude64(a);
        const std::uint64_t y = WholeAccess::magnitude64(b);
        if (x == 0 || y == 0) return Whole();
        std::uint64_t m = 0;
        if (!__builtin_mul_overflow(x / std::gcd(x, y), y, &m)) return Whole(m);
    }
    // At most the bits of both operands, so computed at once; adopting it judges the bound.
    const View va(a, true);
    const View vb(b, true);
    return computed([&](mpz_ptr z) { mpz_lcm(z, va.get(), vb.get()); });
}

}  // namespace math_lib::detail
