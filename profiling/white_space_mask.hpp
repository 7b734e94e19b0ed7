#pragma once
// Where the ASCII white space lies in 64 bytes at once, so that the scan knows where every token
// of a block starts before it reads any: the tokens are then read independently of each other,
// instead of each start waiting for the end of the token before it.

#include <cstdint>

#include "math_lib/unicode/ascii_words.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace stddev {

// The bytes of a block of 64, one bit each, the first byte in the lowest bit.
struct BlockMasks {
    std::uint64_t white;  // ASCII white space: 9 to 13 and 28 to 32
    std::uint64_t beyond_ascii;  // bytes of 0x80 and above, which the masks do not decide
};

namespace masks {

using math_lib::unicode::byte_ones;

// Per byte of `w`, its high bit set where the byte is below 0x80 and in [low, low + 4].
inline std::uint64_t in_range_of_five(std::uint64_t w, unsigned low) noexcept {
    const std::uint64_t seven_bits = w & (0x7F * byte_ones);
    // 127 + (low + 5) - b has its high bit set for b < low + 5; b + 127 - (low - 1) for b >= low.
    // Neither carries: both stay within a byte for every b of 0 to 127.
    const std::uint64_t below = ((127 + low + 5) * byte_ones - seven_bits);
    const std::uint64_t from = seven_bits + (128 - low) * byte_ones;
    return below & from & ~w & (0x80 * byte_ones);
}

// The high bits of the eight bytes of `w`, gathered into eight bits, the lowest byte's first.
inline std::uint64_t gather_high_bits(std::uint64_t w) noexcept {
    return (((w >> 7) & byte_ones) * 0x0102040810204080) >> 56;
}

// Word by word, for targets without SSE2.
inline BlockMasks block_masks_by_words(const char* p) noexcept {
    BlockMasks m{0, 0};
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t w = math_lib::unicode::load8(p + 8 * i);
        const std::uint64_t white = in_range_of_five(w, 9) | in_range_of_five(w, 28);
        m.white |= gather_high_bits(white) << (8 * i);
        m.beyond_ascii |= gather_high_bits(w) << (8 * i);
    }
    return m;
}

#if defined(__SSE2__)
inline BlockMasks block_masks_sse2(const char* p) noexcept {
    // A byte b moved by -(low + 128) is below -128 + 5 as a signed byte exactly when b is in
    // [low, low + 4]; no byte of 0x80 or more is.
    const __m128i from_nine = _mm_set1_epi8(static_cast<char>(9 + 128));
    const __m128i from_28 = _mm_set1_epi8(static_cast<char>(28 + 128));
    const __m128i limit = _mm_set1_epi8(-128 + 5);
    BlockMasks m{0, 0};
    for (int i = 0; i < 4; ++i) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i white = _mm_or_si128(_mm_cmplt_epi8(_mm_sub_epi8(b, from_nine), limit),
                                           _mm_cmplt_epi8(_mm_sub_epi8(b, from_28), limit));
        m.white |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(white)))
                   << (16 * i);
        m.beyond_ascii |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(b)))
                          << (16 * i);
    }
    return m;
}
#endif

}  // namespace masks

// The masks of the 64 bytes at `p`.
inline BlockMasks block_masks(const char* p) noexcept {
#if defined(__SSE2__)
    return masks::block_masks_sse2(p);
#else
    return masks::block_masks_by_words(p);
#endif
}

}  // namespace stddev
