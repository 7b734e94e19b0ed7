#include "number_syntax.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace stddev {

namespace {

bool is_ascii_digit(char c) noexcept { return c >= '0' && c <= '9'; }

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

// Checks an ASCII numeral (digits, at most one ".", optional exponent, underscores between two
// digits) and reports whether it holds underscores.
bool valid_numeral(std::string_view s, bool& has_underscore) noexcept {
    std::size_t i = 0;
    const std::size_t n = s.size();
    std::size_t digits = 0;
    bool seen_point = false;
    has_underscore = false;
    // Mantissa.
    for (; i < n; ++i) {
        const char c = s[i];
        if (is_ascii_digit(c)) {
            ++digits;
        } else if (c == '.') {
            if (seen_point) return false;
            seen_point = true;
        } else if (c == '_') {
            if (i == 0 || !is_ascii_digit(s[i - 1]) || i + 1 >= n || !is_ascii_digit(s[i + 1])) return false;
            has_underscore = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == n) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponent_start = i;
    for (; i < n; ++i) {
        const char c = s[i];
        if (is_ascii_digit(c)) continue;
        if (c != '_' || i == exponent_start || i + 1 >= n || !is_ascii_digit(s[i + 1])) return false;
        has_underscore = true;
    }
    return i > exponent_start;
}

// from_chars leaves the value unset when the numeral rounds out of range: decide between infinity
// and zero by the decimal magnitude of the (valid, underscore-free) numeral.
double out_of_range_value(std::string_view s, bool negative) noexcept {
    std::int64_t point_position = 0;  // decimal exponent of the first nonzero digit, plus one
    bool seen_nonzero = false, seen_point = false;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        const char c = s[i];
        if (c == '.') {
            seen_point = true;
        } else if (!seen_nonzero && c == '0') {
            if (seen_point) --point_position;
        } else {
            if (!seen_point) ++point_position;
            seen_nonzero = true;
        }
    }
    std::int64_t exponent = 0;
    if (i < s.size()) {
        ++i;
        bool exponent_negative = false;
        if (s[i] == '+' || s[i] == '-') exponent_negative = s[i++] == '-';
        for (; i < s.size(); ++i) {
            if (exponent < 1'000'000'000'000) exponent = exponent * 10 + (s[i] - '0');  // saturates
        }
        if (exponent_negative) exponent = -exponent;
    }
    const double magnitude = point_position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

// Converts a checked ASCII numeral without underscores or sign.
double convert_numeral(std::string_view s, bool negative) noexcept {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return out_of_range_value(s, negative);
    return negative ? -value : value;
}

// Rewrites a token with non-ASCII digits into ASCII; no result for any other non-ASCII character.
bool ascii_digits_only(std::string_view token, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < token.size()) {
        const unsigned char byte = static_cast<unsigned char>(token[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(token, i);
        const int digit = math_lib::unicode::decimal_digit_value(d.code_point);
        if (d.length == 0 || digit < 0) return false;
        out.push_back(static_cast<char>('0' + digit));
        i += d.length;
    }
    return true;
}

}  // namespace

std::optional<double> parse_number(std::string_view token, std::string& scratch) {
    bool ascii = true;
    for (const char c : token) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        if (!ascii_digits_only(token, scratch)) return std::nullopt;
        std::string ascii_token;
        ascii_token.swap(scratch);
        const std::optional<double> r = parse_number(ascii_token, scratch);
        return r;
    }
    bool negative = false;
    std::string_view body = token;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (!body.empty() && !is_ascii_digit(body[0]) && body[0] != '.') return special_value(body, negative);
    bool has_underscore = false;
    if (!valid_numeral(body, has_underscore)) return std::nullopt;
    if (!has_underscore) return convert_numeral(body, negative);
    scratch.clear();
    for (const char c : body)
        if (c != '_') scratch.push_back(c);
    return convert_numeral(scratch, negative);
}

}  // namespace stddev
