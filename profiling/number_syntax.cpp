/*
 * Takes one leading sign off the token, tries what is left as a word and then as the library's
 * numeral, and puts the sign back on whichever value results.
 */
#include "number_syntax.hpp"

#include "math_lib/detail/real_words.hpp"
#include "math_lib/operations.hpp"

namespace stddev {

namespace {

// A real written as a word, the whole of what follows the sign.
std::optional<double> special_value(std::string_view body, bool negative) noexcept {
    // Equal sizes turn the prefix test into a whole match: "info" is not taken for "inf".
    for (const math_lib::detail::RealWord& w : math_lib::detail::real_words)
        if (body.size() == w.word.size() && math_lib::detail::starts_with_ignoring_case(body, w.word))
            return negative ? -w.value : w.value;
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
    // Negation keeps the sign of a zero: "-0" gives -0.0.
    return negative ? -*x : *x;
}

}  // namespace stddev
