#pragma once
// Whole's operations that the library's rules use and that its interface does not offer: each is
// defined in Whole's own files, the only ones that know how a large value is held. Not installed.

#include <cstdint>
#include <optional>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

// n!, exact; no result when it lies beyond the bound on whole numbers, decided before computing.
[[nodiscard]] std::optional<Whole> factorial_of(std::uint64_t n) noexcept;

// The whole number equal to k, when k is finite and integral (every such real is exactly one).
[[nodiscard]] std::optional<Whole> whole_equal_to(double k) noexcept;

[[nodiscard]] bool is_even(const Whole& w) noexcept;

// A hash of w's value consistent with ==, in 64 bits on every target.
[[nodiscard]] std::uint64_t hash_of(const Whole& w) noexcept;

}  // namespace math_lib::detail
