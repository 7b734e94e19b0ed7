#pragma once
// Whole numbers as the written notations spell them: white space at both ends, an optional ASCII
// sign, decimal digits of any script with single underscores between them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

// The notations take whole numbers of at most this many digits, far fewer than the bound on whole
// numbers allows: a written number that long is a mistake, refused before any work on it.
inline constexpr std::size_t max_whole_text_digits = 4300;

// The text without white space at either end, for any text: the out-of-line part of
// trim_white_space. The text must be valid UTF-8.
[[nodiscard]] std::string_view trim_any_white_space(std::string_view text) noexcept;

// The text without white space at either end. The text must be valid UTF-8.
[[nodiscard]] inline std::string_view trim_white_space(std::string_view text) noexcept {
    // Nearly every text begins and ends with ASCII above the space (0x21 to 0x7F), which is no
    // white space and no part of any: such a text is as it is.
    const auto plain = [](char c) {
        return static_cast<unsigned char>(static_cast<unsigned char>(c) - 0x21) < 0x5F;
    };
    if (!text.empty() && plain(text.front()) && plain(text.back())) return text;
    return trim_any_white_space(text);
}

struct WholeText {
    enum class Fault { none, not_whole, too_many_digits };
    std::optional<Whole> value;  // set exactly when fault is none
    Fault fault = Fault::none;
};

// The whole number that `text` spells, all of it: white space at either end, an optional ASCII
// sign and decimal digits of any script with single underscores between two digits, at most
// max_whole_text_digits of them (more, or beyond the bound on whole numbers, is too long). Reads
// "  -1_000 " as -1000 and "\u0661\u0662" as 12; "1.5", "1__0", "_1", "- 1" and "" are not
// whole numbers. Digits are counted without signs, underscores and white space. The text must be
// valid UTF-8.
[[nodiscard]] WholeText read_whole_text(std::string_view text);

// The plain case of read_whole_text, inline for the notation readers: an optional ASCII sign and
// 1 to 18 ASCII digits, nothing before, between or after them, which is what nearly every piece of
// a notation is. No result for any other text (white space, underscores, other scripts, longer
// numerals, or not a whole number at all), which read_whole_text then reads or refuses.
[[nodiscard]] inline std::optional<std::int64_t> read_plain_whole(std::string_view text) noexcept {
    const std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits == 0 || digits > 18) return std::nullopt;  // 18 digits always fit in 63 bits
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
        if (digit > 9) return std::nullopt;
        value = value * 10 + static_cast<std::int64_t>(digit);
    }
    return text[0] == '-' ? -value : value;
}

// Where read_whole_text stops taking `text` for a whole number: the offset of the first character
// that cannot belong to one (the "." of "1.5", the second "_" of "1__0"), or where the digits
// should have started in a text that has none ("", "-").
[[nodiscard]] std::size_t whole_text_fault(std::string_view text);

}  // namespace math_lib::detail
