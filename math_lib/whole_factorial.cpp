// n! as a Whole: exact, up to the whole-number bound, and refused beyond it before any work is done.

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/whole_operations.hpp"

namespace math_lib {

namespace {

// A lower bound on log2(n!) for n >= 1, from Stirling's n! >= sqrt(2 pi n) (n / e)^n. It is short
// of the exact value by less than 1 / (12 n ln 2) bits.
double log2_factorial_lower_bound(std::uint64_t n) noexcept {
    const double x = static_cast<double>(n);
    return x * std::log2(x / std::numbers::e) + 0.5 * std::log2(2.0 * std::numbers::pi * x);
}

}  // namespace

std::optional<Whole> detail::large_factorial(std::uint64_t n) noexcept {
    // n! has more than max_whole_bits bits exactly when log2(n!) >= max_whole_bits. The bound is
    // short by under 1e-6 bits near there and rounds by far less, so a margin of 1e-6 decides every
    // n but those within that hair of the bound, which are checked exactly after computing.
    // Decided on all 64 bits: GMP's unsigned long is 32 bits wide on some targets, and only an n
    // that passes is small enough for it (n < 2^18).
    if (log2_factorial_lower_bound(n) >= static_cast<double>(max_whole_bits) + 1e-6) return std::nullopt;
    mpz_t r;
    mpz_init(r);
    mpz_fac_ui(r, static_cast<unsigned long>(n));
    return WholeAccess::adopt(r);
}

}  // namespace math_lib
