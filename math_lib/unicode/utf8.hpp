#pragma once
// Strict UTF-8 decoding: no overlong forms, no surrogates, nothing above U+10FFFF; and the
// encoding of a character. Shared by the library (notations, quoting, texts read back) and the
// stddev tool (its input); not installed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace math_lib::unicode {

struct Utf8Decoded {
    char32_t code_point;
    std::size_t length;  // bytes taken; 0 when the bytes at the position are not valid UTF-8
};

// Decodes the character that starts at byte `pos` of `s`.
inline Utf8Decoded decode_utf8(std::string_view s, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[pos + k]); };
    const std::size_t left = s.size() - pos;
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;  // overlong
        if (b0 == 0xED) high = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;  // overlong
        if (b0 == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return {0, 0};
    }
    if (left < length) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, length};
}

// Offset of the first byte that does not begin a valid UTF-8 character, or npos.
inline std::size_t first_invalid_utf8(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size()) {
        // Skip ASCII eight bytes at a time: most input is plain ASCII. The test looks at the top
        // bit of every byte alike, so it holds in either byte order.
        while (i + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= s.size()) break;
        const Utf8Decoded d = decode_utf8(s, i);
        if (d.length == 0) return i;
        i += d.length;
    }
    return std::string_view::npos;
}

// Appends the UTF-8 form of `cp`, a code point up to U+10FFFF that is not a surrogate, to `out`.
inline void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return;
    }
    const int length = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static constexpr unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(lead[length] | (cp >> (6 * (length - 1)))));
    for (int k = length - 2; k >= 0; --k) out.push_back(static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F)));
}

}  // namespace math_lib::unicode
