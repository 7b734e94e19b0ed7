#pragma once
// Eight bytes of text as one 64-bit word, and ASCII digits read eight at a time from such words.
// Shared by the library (whole numerals, hashes of text) and the stddev tool (its numerals); not
// installed.

#include <bit>
#include <cstdint>
#include <cstring>

namespace math_lib::unicode {

inline constexpr std::uint64_t byte_ones = 0x0101010101010101;

// Eight bytes as one word, the first in the lowest byte whatever the target's byte order: what is
// computed from the word then does not depend on that order.
inline std::uint64_t load8(const void* p) noexcept {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The bytes of a word xored with '0' in each: digits become their values 0 to 9, and every other
// byte becomes a value above 9.
inline std::uint64_t digit_values(std::uint64_t bytes) noexcept { return bytes ^ (0x30 * byte_ones); }

// Flags (some bit of the byte's high half) the bytes of `values` that are not digit values.
// Exact in every byte: nothing carries from one byte into the next.
inline std::uint64_t non_digits(std::uint64_t values) noexcept {
    return (values | ((values & (0x0F * byte_ones)) + 0x06 * byte_ones)) & (0xF0 * byte_ones);
}

// The value of eight digit values (0 to 9, one per byte, the first, most significant, in the
// lowest byte).
inline std::uint32_t value_of_eight_digits(std::uint64_t v) noexcept {
    v = v * 10 + (v >> 8);  // pairs: each even byte holds two digits' value
    v = (((v & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
        32;
    return static_cast<std::uint32_t>(v);
}

}  // namespace math_lib::unicode
