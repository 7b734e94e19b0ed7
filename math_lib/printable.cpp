#include "math_lib/detail/printable.hpp"

#include <algorithm>
#include <iterator>

namespace math_lib::detail {
namespace {

constexpr char32_t max_code_point = 0x10FFFF;

struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "printable_table.inc"

}  // namespace

bool is_printable(char32_t cp) noexcept {
    if (cp > max_code_point) return false;
    // Ranges are sorted and disjoint, so only the last one starting at or before cp can hold it.
    const auto* next =
        std::upper_bound(std::begin(non_printable_ranges), std::end(non_printable_ranges), cp,
                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return next == std::begin(non_printable_ranges) || cp > std::prev(next)->last;
}

}  // namespace math_lib::detail
