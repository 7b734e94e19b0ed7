#pragma once
// Which characters a quoted text may show as they are. Not installed.

#include <algorithm>
#include <iterator>

namespace math_lib::unicode {

namespace tables {
struct CodePointRange {
    char32_t first;
    char32_t last;
};
#include "math_lib/unicode/printable_table.inc"
}  // namespace tables

// False for the general categories Cc, Cf, Cs, Co and Cn (Unicode 14.0), and beyond U+10FFFF.
inline bool is_printable(char32_t cp) noexcept {
    if (cp > 0x10FFFF) return false;
    // Ranges are sorted and disjoint, so only the last one starting at or before cp can hold it.
    const auto* next = std::upper_bound(
        std::begin(tables::non_printable_ranges), std::end(tables::non_printable_ranges), cp,
        [](char32_t value, const tables::CodePointRange& range) { return value < range.first; });
    return next == std::begin(tables::non_printable_ranges) || cp > std::prev(next)->last;
}

}  // namespace math_lib::unicode
