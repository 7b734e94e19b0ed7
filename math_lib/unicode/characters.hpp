#pragma once
// The character classes that both the library's notations and the stddev tool's input rely on,
// pinned to Unicode 14.0 so that results do not drift with the host's libc or locale. Not installed.

#include <algorithm>
#include <array>
#include <iterator>

namespace math_lib::unicode {

namespace tables {
#include "math_lib/unicode/decimal_digits.inc"
}  // namespace tables

// Value 0..9 of a decimal digit (general category Nd, Unicode 14.0), or -1 for any other code point.
inline int decimal_digit_value(char32_t cp) noexcept {
    // Nearly all input is ASCII, and no other ASCII character is a digit.
    if (cp < 0x80) return cp >= U'0' && cp <= U'9' ? static_cast<int>(cp - U'0') : -1;
    // The run starting at or before cp is the only one that can contain it.
    const auto* next =
        std::upper_bound(std::begin(tables::digit_run_starts), std::end(tables::digit_run_starts), cp);
    if (next == std::begin(tables::digit_run_starts)) return -1;
    const char32_t offset = cp - *std::prev(next);
    return offset < 10 ? static_cast<int>(offset) : -1;
}

// White space that separates input numbers and trims written notations (a fixed set, not from the
// character data).
constexpr bool is_white_space(char32_t cp) noexcept {
    // clang-format off
    switch (cp) {
        case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
        case 0x001C: case 0x001D: case 0x001E: case 0x001F:
        case 0x0020: case 0x0085: case 0x00A0: case 0x1680:
        case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return false;
    }
    // clang-format on
}

// The white space among the bytes below 0x80, as a table for scans that look at one byte at a time;
// the other bytes are not white space by themselves.
inline constexpr std::array<bool, 256> ascii_white_space = [] {
    std::array<bool, 256> table{};
    for (char32_t c = 0; c < 0x80; ++c) table[c] = is_white_space(c);
    return table;
}();

}  // namespace math_lib::unicode
