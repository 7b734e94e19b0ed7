#pragma once
// The fast path for the plain ASCII numerals that make up nearly every input: an optional sign,
// digits with at most one point, an optional exponent. It reads the digits eight at a time into one
// 64-bit integer and converts that with the library's conversion of a numeral's digits; every
// token it does not take goes to the full syntax, which gives the same real for every token taken
// here.

#include "math_lib/detail/exact_decimal.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/ascii_words.hpp"
#include "math_lib/unicode/characters.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace stddev {

namespace plain {

using math_lib::unicode::ascii_white_space;
using math_lib::unicode::non_digits;
using math_lib::unicode::value_of_eight_digits;

inline constexpr std::array<std::uint64_t, 9> powers_of_ten_u64 = {1,      10,      100,      1000,     10000,
                                                                   100000, 1000000, 10000000, 100000000};

// The most decimal digits that always fit 64 bits.
inline constexpr int max_digits = 19;

// The value of the first `count` (1 to 8) of eight digit values: moved to the top bytes, with zeros
// below them, they are the same number.
inline std::uint32_t leading_digits(std::uint64_t values, int count) noexcept {
    return value_of_eight_digits(values << (64 - 8 * count));
}

// The digit values of the eight bytes at `p` (see unicode::digit_values).
inline std::uint64_t digit_values(const char* p) noexcept {
    return math_lib::unicode::digit_values(math_lib::unicode::load8(p));
}

// Adds the digits from `p` on to `mantissa` (which wraps past 19 digits: the caller counts them)
// and gives the first byte that is not a digit. Needs eight readable bytes beyond that byte.
inline const char* gather_digits(const char* p, std::uint64_t& mantissa) noexcept {
    for (;;) {
        const std::uint64_t values = digit_values(p);
        const std::uint64_t flags = non_digits(values);
        if (flags == 0) {
            mantissa = mantissa * 100000000 + value_of_eight_digits(values);
            p += 8;
            continue;
        }
        const int count = __builtin_ctzll(flags) / 8;
        if (count != 0) {
            mantissa =
                mantissa * powers_of_ten_u64[static_cast<std::size_t>(count)] + leading_digits(values, count);
        }
        return p + count;
    }
}

// `x` (not negative) with the sign of `negative`, set on its bits without a branch.
inline double with_sign(double x, bool negative) noexcept {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | static_cast<std::uint64_t>(negative)
                                                                       << 63);
}

// The exponent at `p`, just past a numeral's digits: "e" or "E", an optional sign and one to five
// digits, its value added to `exponent`. Gives the byte after it, `p` itself where there is none,
// and nullptr for a marker without digits or with more than five.
inline const char* read_exponent(const char* p, std::int64_t& exponent) noexcept {
    if ((*p | 0x20) != 'e') return p;
    ++p;
    const bool negative = *p == '-';
    p += negative || *p == '+';
    const char* const start = p;
    std::int64_t written = 0;
    for (; static_cast<unsigned>(*p - '0') <= 9 && p - start < 6; ++p) written = written * 10 + (*p - '0');
    if (p == start || p - start > 5) return nullptr;
    exponent += negative ? -written : written;
    return p;
}

}  // namespace plain

// Reads a plain numeral at `p` that ends at ASCII white space, and gives that white space, with
// the numeral's real in `value`. Gives nullptr, leaving `value` alone, for any other token and for
// one of more than 19 significant digits or an exponent beyond five digits; the full syntax then
// decides the token. Bytes may be read up to eight past the white space that ends the numeral, so
// the input must hold such a byte with eight readable after it. flatten: where the tool is
// compiled with the library as one whole, the library's conversion folds into the scan's loop
// (callgrind: 225 instructions a 17-digit number, 233 with a call).
[[gnu::flatten]] inline const char* read_plain_numeral(const char* p, double& value) noexcept {
    const bool negative = *p == '-';
    p += negative || *p == '+';
    const char* const digits_start = p;
    std::uint64_t mantissa = 0;
    const char* after_integer;
    // The first eight bytes at once: most numerals end within them.
    const std::uint64_t values = plain::digit_values(p);
    const std::uint64_t flags = plain::non_digits(values);
    if (flags == 0) {
        after_integer = plain::gather_digits(p, mantissa);
    } else {
        const int integer_digits = __builtin_ctzll(flags) / 8;
        after_integer = p + integer_digits;
        if (*after_integer == '.') {
            const std::uint64_t after_point = flags & ~(std::uint64_t{0xFF} << (8 * integer_digits));
            const int stop = after_point != 0 ? __builtin_ctzll(after_point) / 8 : 8;
            const int count = stop - 1;
            if (stop != 8 && count != 0 && plain::ascii_white_space[static_cast<unsigned char>(p[stop])]) {
                // The point taken out, the fraction's digits moved down next to the integer's: at
                // most six digits, an exact real divided once by an exact power of ten.
                const std::uint64_t below_point = (std::uint64_t{1} << (8 * integer_digits)) - 1;
                const std::uint64_t digits =
                    (values & below_point) | ((values >> (8 * (integer_digits + 1))) << (8 * integer_digits));
                const double x = math_lib::detail::exact_decimal_quotient(
                    plain::leading_digits(digits, count), static_cast<std::size_t>(count - integer_digits));
                value = plain::with_sign(x, negative);
                return p + stop;
            }
        } else if (integer_digits != 0 &&
                   plain::ascii_white_space[static_cast<unsigned char>(*after_integer)]) {
            // At most seven digits: an exact real.
            const double x = static_cast<double>(plain::leading_digits(values, integer_digits));
            value = plain::with_sign(x, negative);
            return after_integer;
        }
        // Longer, or with an exponent: on from the integer digits.
        if (integer_digits != 0) mantissa = plain::leading_digits(values, integer_digits);
    }
    p = after_integer;
    std::int64_t digits = p - digits_start;
    std::int64_t exponent = 0;
    if (*p == '.') {
        const char* const fraction_start = ++p;
        p = plain::gather_digits(p, mantissa);
        exponent = -(p - fraction_start);
        digits -= exponent;
    }
    if (digits == 0) return nullptr;
    p = plain::read_exponent(p, exponent);
    if (p == nullptr) return nullptr;
    if (!plain::ascii_white_space[static_cast<unsigned char>(*p)]) return nullptr;
    if (digits > plain::max_digits) {
        // Leading zeros (and the point among them) hold no value.
        for (const char* q = digits_start; *q == '0' || *q == '.'; ++q) digits -= *q == '0';
        if (digits > plain::max_digits) return nullptr;
    }
    // The sign set on the bits: with its sign drawn at random, a branch on it is mispredicted half
    // the time.
    value = plain::with_sign(math_lib::real_of_decimal(mantissa, exponent), negative);
    return p;
}

}  // namespace stddev
