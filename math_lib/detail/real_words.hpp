#pragma once
// The reals written as words, as the library's operand reader and the stddev tool read them:
// "infinity", "inf" and "nan" in any mix of ASCII case. Shared by both; not installed.

#include <array>
#include <limits>
#include <string_view>

namespace math_lib::detail {

struct RealWord {
    std::string_view word;  // in lower case
    double value;
};

// The longest first, so that a reader that takes the longest word at the front of a text finds
// "infinity" before "inf".
inline constexpr std::array<RealWord, 3> real_words = {{
    {"infinity", std::numeric_limits<double>::infinity()},
    {"inf", std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
}};

// Whether `text` starts with `word` (lower-case letters) in any mix of ASCII case.
constexpr bool starts_with_ignoring_case(std::string_view text, std::string_view word) noexcept {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != word[i]) return false;  // sets the case bit of a letter only
    return true;
}

}  // namespace math_lib::detail
