#pragma once
// Whole numbers written in binary, octal and hexadecimal, as Python writes them: "0x1F", "0o17",
// "0b101", the prefix and the digits in either case, single underscores between digits and after
// the prefix ("0x_FF", "0xFFFF_FFFF").

#include <cstddef>
#include <optional>
#include <string_view>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

struct BasedWhole {
    std::size_t length;  // bytes of the numeral; 0 when the prefix has no digit after it
    std::optional<Whole> value;  // none beyond max_whole_bits
};

// The numeral at the start of `text` when it starts with a prefix "0x", "0o" or "0b" (any case):
// the longest run of the base's digits with single underscores between them, as read_operand reads
// decimal digits ("0x1_" is 0x1 and then "_"). No result without a prefix.
[[nodiscard]] std::optional<BasedWhole> read_based_whole(std::string_view text);

}  // namespace math_lib::detail
