// n! as a Whole: exact, up to the whole-number bound, and refused beyond it before any work is done.

#include <gmp.h>

#include <array>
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

constexpr std::array<std::int64_t, 21> small_factorials = [] {
    std::array<std::int64_t, 21> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * static_cast<std::int64_t>(i);
    return t;
}();

}  // namespace

std::optional<Whole> detail::factorial_of(std::uint64_t n) noexcept {
    // The factorials that fit in 64 bits, from a table: no GMP, no heap.
    if (n < small_factorials.size()) return Whole(small_factorials[static_cast<std::size_t>(n)]);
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
