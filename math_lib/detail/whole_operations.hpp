#pragma once
// Whole's operations that the library's rules use and that its interface does not offer: each is
// defined in Whole's own files, the only ones that know how a large value is held. Not installed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

// The factorials that fit in 64 bits, 0! to 20!.
inline constexpr std::array<std::int64_t, 21> small_factorials = [] {
    std::array<std::int64_t, 21> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * static_cast<std::int64_t>(i);
    return t;
}();

// n! for n beyond the table; no result when it lies beyond the bound on whole numbers, decided
// before computing.
[[nodiscard]] std::optional<Whole> large_factorial(std::uint64_t n) noexcept;

// n!, exact: from the table with no call, no GMP and no heap where it fits 64 bits.
[[nodiscard]] inline std::optional<Whole> factorial_of(std::uint64_t n) noexcept {
    if (n < small_factorials.size()) return Whole(small_factorials[static_cast<std::size_t>(n)]);
    return large_factorial(n);
}

// The whole number equal to k, when k is finite and integral (every such real is exactly one).
[[nodiscard]] std::optional<Whole> whole_equal_to(double k) noexcept;

[[nodiscard]] bool is_even(const Whole& w) noexcept;

// Floor division, as Python's // and % on ints: the quotient rounded towards minus infinity, and
// the remainder a - q * b, which has the divisor's sign. b must not be zero. Neither leaves the
// bound: |q| <= |a| and |r| < |b|.
[[nodiscard]] Whole floor_quotient(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] Whole floor_remainder(const Whole& a, const Whole& b) noexcept;

// The greatest common divisor, never negative (gcd(0, 0) is 0), and the least common multiple,
// never negative (0 when either is 0); no lcm beyond the bound.
[[nodiscard]] Whole greatest_common_divisor(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] std::optional<Whole> least_common_multiple(const Whole& a, const Whole& b) noexcept;

// A hash of w's value consistent with ==, in 64 bits on every target.
[[nodiscard]] std::uint64_t hash_of(const Whole& w) noexcept;

}  // namespace math_lib::detail
