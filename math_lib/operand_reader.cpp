// One operand read off the front of a text, for applications that read expressions: where an
// operand ends is decided here by the shapes of the numerals and notations, and what it is by the
// readers that take a whole text, so that the two never disagree.

#include <cstddef>
#include <string>

#include "math_lib/detail/based_whole.hpp"
#include "math_lib/detail/notation_failure.hpp"
#include "math_lib/detail/quote.hpp"
#include "math_lib/detail/real_words.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/digit_run.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib {

namespace {

// The byte after the run of digits that starts at `pos`; `pos` itself when none does.
std::size_t digits_end(std::string_view text, std::size_t pos) {
    return unicode::read_digit_run(text, pos, [](int) {}).end;
}

// The byte after an ASCII sign at `pos`; `pos` itself when there is none.
std::size_t sign_end(std::string_view text, std::size_t pos) {
    return pos < text.size() && (text[pos] == '+' || text[pos] == '-') ? pos + 1 : pos;
}

// The byte after a whole number of a notation at `pos`: an optional sign and digits (the sign
// alone when no digits follow, for the notation's reader to refuse).
std::size_t signed_digits_end(std::string_view text, std::size_t pos) {
    return digits_end(text, sign_end(text, pos));
}

bool is_e(std::string_view text, std::size_t pos) {
    return pos < text.size() && (text[pos] == 'e' || text[pos] == 'E');
}

// Whether `text` starts with the lower-case `word` in any mix of ASCII case.
bool at(std::string_view text, std::size_t pos, std::string_view word) {
    return pos <= text.size() && text.substr(pos).starts_with(word);
}

// The notation at the front of `text`, whose shape ends at `end`, read by the whole-text reader.
// When it is malformed, the reader is shown the character that stopped the shape as well, so that
// the message names it ("2_/x", not "2_/"); white space and the end of the text stop it silently.
template <class Record>
OperandRead notation(Record (*reader)(std::string_view), std::string_view text, std::size_t end) {
    try {
        return OperandRead{reader(text.substr(0, end)), end};
    } catch (const notation_error&) {
        const unicode::Utf8Decoded next =
            end < text.size() ? unicode::decode_utf8(text, end) : unicode::Utf8Decoded{};
        if (next.length == 0 || unicode::is_white_space(next.code_point)) throw;
        static_cast<void>(reader(text.substr(0, end + next.length)));  // refuses, naming it
        throw;
    }
}

}  // namespace

std::optional<OperandRead> read_operand(std::string_view text) {
    // The reals without digits, as the stddev tool reads them, the longest word first. What
    // follows is not looked at: "info" is inf and then "o", as "2x" is 2 and then "x".
    for (const detail::RealWord& w : detail::real_words)
        if (detail::starts_with_ignoring_case(text, w.word)) return OperandRead{w.value, w.word.size()};
    // A whole number in binary, octal or hexadecimal: "0x1F", "0o17", "0b101".
    if (std::optional<detail::BasedWhole> based = detail::read_based_whole(text)) {
        if (based->length == 0) return std::nullopt;  // a prefix without a digit
        if (!based->value)
            detail::throw_notation_error("whole number " +
                                             detail::quoted_form(text.substr(0, based->length)) +
                                             ": more than " + std::to_string(max_whole_bits) + " bits",
                                         0);
        return OperandRead{std::move(*based->value), based->length};
    }
    const std::size_t n = text.size();
    const std::size_t digits = digits_end(text, 0);
    // A real: digits with one decimal point and at least one digit, and an optional exponent.
    if (digits < n && text[digits] == '.') {
        const std::size_t fraction = digits_end(text, digits + 1);
        if (digits > 0 || fraction > digits + 1) {
            std::size_t end = fraction;
            if (is_e(text, end)) {
                const std::size_t exponent = sign_end(text, end + 1);
                const std::size_t exponent_end = digits_end(text, exponent);
                if (exponent_end > exponent) end = exponent_end;  // an "e" without digits is not its
            }
            // The shape is a numeral's, so the conversion gives a real.
            return OperandRead{*real_of_numeral(text.substr(0, end)), end};
        }
    }
    // p "log" b "(" v ")", p optional: through one ")" at most, as the others close parentheses.
    if (at(text, digits, "log")) {
        std::size_t end = signed_digits_end(text, digits + 3);
        if (end < n && text[end] == '(') {
            end = signed_digits_end(text, end + 1);
            if (end < n && text[end] == ')') ++end;
        }
        return notation(read_logarithm_from_text, text, end);
    }
    if (digits == 0) return std::nullopt;
    // p "_/" v, and v "e" p.
    if (at(text, digits, "_/")) {
        const std::size_t end = signed_digits_end(text, digits + 2);
        return notation(read_root_from_text, text, end);
    }
    if (is_e(text, digits)) {
        const std::size_t end = signed_digits_end(text, digits + 1);
        return notation(read_nat_exp_from_txt, text, end);
    }
    std::optional<Whole> whole = Whole::from_decimal(text.substr(0, digits));
    if (!whole)
        detail::throw_notation_error("whole number " + detail::quoted_form(text.substr(0, digits)) +
                                         ": more than " + std::to_string(max_whole_bits) + " bits",
                                     0);
    return OperandRead{std::move(*whole), digits};
}

}  // namespace math_lib
