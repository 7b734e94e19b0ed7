#include "number_syntax.hpp"

#include <limits>

#include "math_lib/operations.hpp"

namespace stddev {

namespace {

char lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool equals_ignoring_ascii_case(std::string_view text, std::string_view word) noexcept {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

// "inf", "infinity" or "nan" after the sign, in any mix of ASCII case.
std::optional<double> special_value(std::string_view word, bool negative) noexcept {
    if (equals_ignoring_ascii_case(word, "inf") || equals_ignoring_ascii_case(word, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (equals_ignoring_ascii_case(word, "nan"))
        return negative ? -std::numeric_limits<double>::quiet_NaN()
                        : std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

}  // namespace

std::optional<double> parse_number(std::string_view token) noexcept {
    bool negative = false;
    std::string_view body = token;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (const std::optional<double> word = special_value(body, negative)) return word;
    const std::optional<double> x = math_lib::real_of_numeral(body);
    if (!x) return std::nullopt;
    return negative ? -*x : *x;
}

}  // namespace stddev
