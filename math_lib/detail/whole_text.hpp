#pragma once
// Whole numbers as the written notations spell them: white space at both ends, an optional ASCII
// sign, decimal digits of any script with single underscores between them.

#include <cstddef>
#include <optional>
#include <string_view>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

// The notations take whole numbers of at most this many digits, far fewer than the bound on whole
// numbers allows: a written number that long is a mistake, refused before any work on it.
inline constexpr std::size_t max_whole_text_digits = 4300;

// The text without white space at either end. The text must be valid UTF-8.
[[nodiscard]] std::string_view trim_white_space(std::string_view text) noexcept;

struct WholeText {
    enum class Fault { none, not_whole, too_many_digits };
    std::optional<Whole> value;  // set exactly when fault is none
    Fault fault = Fault::none;
};

// The whole number that `text` spells, all of it: an optional ASCII sign and decimal digits of any
// script with single underscores between two digits, nothing else (no white space). A numeral of
// more than `max_digits` digits, or beyond the bound on whole numbers, is too long.
[[nodiscard]] WholeText read_whole_numeral(std::string_view text, std::size_t max_digits);

// The same with white space at either end, and at most max_whole_text_digits digits: reads
// "  -1_000 " as -1000 and "\u0661\u0662" as 12; "1.5", "1__0", "_1", "- 1" and "" are not
// whole numbers. Digits are counted without signs, underscores and white space. The text must be
// valid UTF-8.
[[nodiscard]] WholeText read_whole_text(std::string_view text);

// Where read_whole_text stops taking `text` for a whole number: the offset of the first character
// that cannot belong to one (the "." of "1.5", the second "_" of "1__0"), or where the digits
// should have started in a text that has none ("", "-").
[[nodiscard]] std::size_t whole_text_fault(std::string_view text);

}  // namespace math_lib::detail
