#pragma once
// The step of every hash of the library: Whole's, in its own file, and the Values' around it. Not
// installed.

#include <cstdint>

namespace math_lib::detail {

// Mixes a word into a running hash: a multiply-xorshift finaliser, so that nearby values (1, 2, 3)
// spread over all bits.
[[nodiscard]] inline std::uint64_t hash_mix(std::uint64_t h, std::uint64_t word) noexcept {
    std::uint64_t x = h ^ (word + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    return x ^ (x >> 31);
}

}  // namespace math_lib::detail
