#pragma once
// The syntax of a number on the tool's input: the full syntax, and beside it the fast path for the
// plain ASCII numerals that make up nearly every input. Both give the same real for every token
// the fast path takes.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stddev {

// The real that a token (valid UTF-8 without white space) stands for, or no result when the token
// is not a number: an optional ASCII sign, then "inf", "infinity" or "nan" in any case, or a
// decimal numeral of Unicode decimal digits with at most one "." and an optional exponent, single
// underscores allowed between two digits. The numeral rounds to the nearest real, ties to even;
// beyond the largest real it gives infinity, below the smallest subnormal zero with its sign.
// `scratch` is reused between calls for tokens that need rewriting.
std::optional<double> parse_number(std::string_view token, std::string& scratch);

namespace plain {

// Powers of ten that are exact reals.
inline constexpr std::array<double, 23> exact_powers_of_ten = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr std::uint64_t exact_mantissa_limit = std::uint64_t{1} << 53;

}  // namespace plain

// The fast path: an ASCII token that is an optional sign, then digits with at most one point and
// an optional exponent (no underscores, no words), converted to `value`. Gives false, leaving
// `value` alone, for every other token and where the conversion is out of range; parse_number then
// decides the token.
inline bool parse_plain_numeral(std::string_view token, double& value) noexcept {
    const char* numeral = token.data();
    const char* const end = numeral + token.size();
    if (numeral == end) return false;
    bool negative = false;
    if (*numeral == '-' || *numeral == '+') {
        negative = *numeral++ == '-';
        if (numeral == end) return false;
    }
    // Up to 15 digits fit a real exactly: one correctly rounded division by an exact power of ten.
    if (end - numeral <= 16) {
        std::uint64_t mantissa = 0;
        const char* q = numeral;
        std::size_t fraction_digits = 0;
        bool seen_point = false;
        for (; q < end; ++q) {
            const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
            if (digit <= 9) {
                mantissa = mantissa * 10 + digit;
                fraction_digits += seen_point;
            } else if (*q == '.' && !seen_point) {
                seen_point = true;
            } else {
                break;
            }
        }
        if (q == end && q - numeral > seen_point && mantissa <= plain::exact_mantissa_limit) {
            value = static_cast<double>(mantissa) / plain::exact_powers_of_ten[fraction_digits];
            if (negative) value = -value;
            return true;
        }
    }
    // from_chars takes exactly the numerals that start with a digit or a point (with an exponent or
    // not); out of range it leaves the value unset, and the full syntax decides.
    if (static_cast<unsigned>(*numeral - '0') > 9 && *numeral != '.') return false;
    double x;
    const auto [ptr, ec] = std::from_chars(numeral, end, x);
    if (ec != std::errc() || ptr != end) return false;
    value = negative ? -x : x;
    return true;
}

}  // namespace stddev
