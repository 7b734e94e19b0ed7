#pragma once
// Where a formatted value's characters go in the room a specification gives it: fill and
// alignment, sign-aware zero padding, and groups of digits.

#include <cstddef>
#include <string>
#include <string_view>

#include "math_lib/detail/format_spec.hpp"

namespace math_lib::detail {

// A number as written before it is laid out: each part ASCII.
struct NumberText {
    char sign = 0;  // '-', '+', ' ', or 0 for none
    std::string_view prefix;  // "0x" and the like
    std::string body;  // the integer digits, then the point, fraction, exponent, '%'
    std::size_t digits = 0;  // how many integer digits start the body, which groups and zero
                             // padding go into ("inf" and "nan" have none)
    std::size_t group_size = 3;  // 4 for binary, octal and hexadecimal
};

// The number laid out under `spec` (aligned right by default).
[[nodiscard]] std::string lay_out_number(const NumberText& number, const FormatSpec& spec);

// `text`, of `characters` characters, laid out under `spec`'s fill, alignment and width;
// `default_align` when the spec gives none.
[[nodiscard]] std::string lay_out_text(std::string_view text, std::size_t characters, const FormatSpec& spec,
                                       char default_align);

}  // namespace math_lib::detail
