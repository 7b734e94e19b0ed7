#include "math_lib/detail/unicode.hpp"

#include <algorithm>
#include <iterator>

namespace math_lib::detail {
namespace {

constexpr char32_t max_code_point = 0x10FFFF;

struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "unicode_table.inc"

}  // namespace

int decimal_digit_value(char32_t cp) noexcept {
    // Nearly all input is ASCII, and no other ASCII character is a digit.
    if (cp < 0x80) {
        return cp >= U'0' && cp <= U'9' ? static_cast<int>(cp - U'0') : -1;
    }
    // The run starting at or before cp is the only one that can contain it.
    const auto* next = std::upper_bound(std::begin(digit_run_starts), std::end(digit_run_starts), cp);
    if (next == std::begin(digit_run_starts)) {
        return -1;
    }
    const char32_t offset = cp - *std::prev(next);
    return offset < 10 ? static_cast<int>(offset) : -1;
}

bool is_white_space(char32_t cp) noexcept {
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
}

bool is_printable(char32_t cp) noexcept {
    if (cp > max_code_point) {
        return false;
    }
    // Ranges are sorted and disjoint, so only the last one starting at or before cp can hold it.
    const auto* next = std::upper_bound(std::begin(non_printable_ranges), std::end(non_printable_ranges), cp,
                                        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return next == std::begin(non_printable_ranges) || cp > std::prev(next)->last;
}

}  // namespace math_lib::detail
