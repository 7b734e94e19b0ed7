#pragma once
// Sums and products of two 64-bit magnitudes, exact in 128 bits: with the compiler's 128-bit
// integers where the target has them (64-bit GCC and Clang), otherwise from 32-bit halves, with
// the same results. Not installed.

#include <cstdint>

namespace math_lib::detail {

// high * 2^64 + low.
struct Wide {
    std::uint64_t high, low;
};

[[nodiscard]] constexpr Wide wide_sum(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t low = a + b;
    return {low < a ? 1U : 0U, low};
}

// Four 32 x 32-bit products, each exact in 64 bits. Compiled on every target, so that a test
// holds it to the native product where there is one.
[[nodiscard]] constexpr Wide portable_product(std::uint64_t a, std::uint64_t b) noexcept {
    constexpr std::uint64_t half = 0xffffffff;
    const std::uint64_t a0 = a & half, a1 = a >> 32, b0 = b & half, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & half) + (p10 & half);  // < 3 * 2^32
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & half)};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 uint128;
inline constexpr bool has_native_product = true;
#else
inline constexpr bool has_native_product = false;
#endif

// The product with the target's 128-bit integers, or from halves where there are none. Either way
// is compiled on every target that has 128-bit integers, so that a test holds both to the same
// results there, and not only where the portable one is chosen.
template <bool native = has_native_product>
[[nodiscard]] constexpr Wide wide_product(std::uint64_t a, std::uint64_t b) noexcept {
    if constexpr (native) {
#if defined(__SIZEOF_INT128__)
        const uint128 m = uint128{a} * b;
        return {static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m)};
#endif
    } else {
        return portable_product(a, b);
    }
}

}  // namespace math_lib::detail
