#include "math_lib/detail/real_text.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <dragonbox/dragonbox.h>

namespace math_lib::detail {

namespace {

constexpr char digit_pairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t powers_of_ten[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000};

// Decimal digits of v > 0 (at most 17 here): log10 from the bit length, corrected by one compare.
int digit_count(std::uint64_t v) noexcept {
    const int bits = 64 - __builtin_clzll(v);
    const int guess = (bits * 1233) >> 12;  // 1233 / 4096 just above log10(2)
    return guess + (v >= powers_of_ten[guess] ? 1 : 0);
}

// The eight digits of v < 10^8, leading zeros included, as eight characters in text order, made in
// a register: 4-digit halves in 32-bit lanes, then pairs in 16-bit lanes, then digits in bytes,
// each lane divided by a multiply and a shift that are exact below 10^4 and 10^2.
std::uint64_t text_of_eight_digits(std::uint32_t v) noexcept {
    const std::uint64_t x = v;
    const std::uint64_t fours = (x / 10000) | ((x % 10000) << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    std::uint64_t text = (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030;  // '0' in each byte
    if constexpr (std::endian::native == std::endian::big) text = __builtin_bswap64(text);
    return text;
}

void store_eight(char* p, std::uint64_t text) noexcept { std::memcpy(p, &text, sizeof text); }

// The four digits of v < 10^4 from p on, as two pairs.
void write_four(char* p, std::uint32_t v) noexcept {
    std::memcpy(p, digit_pairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, digit_pairs + 2 * (v % 100), 2);
}

// The 17 places of v < 10^17, leading zeros included, ending just before `end`: the same nine
// stores for 16 and 17 digits, the two lengths of nearly every real with a long shortest form,
// as pairs of four-digit groups that do not wait for one another.
void write_seventeen(char* end, std::uint64_t v) noexcept {
    const std::uint64_t high = v / 100000000;
    const auto low = static_cast<std::uint32_t>(v - high * 100000000);
    const auto top = static_cast<std::uint32_t>(high / 100000000);
    const auto middle = static_cast<std::uint32_t>(high - std::uint64_t{top} * 100000000);
    end[-17] = static_cast<char>('0' + top);
    write_four(end - 16, middle / 10000);
    write_four(end - 12, middle % 10000);
    write_four(end - 8, low / 10000);
    write_four(end - 4, low % 10000);
}

// The digits of v written so that the last one is just before `end`: the low ones eight at a
// time, so that the chain of divisions stays short.
void write_digits(char* end, std::uint64_t v) noexcept {
    while (v >= 100000000) {
        store_eight(end - 8, text_of_eight_digits(static_cast<std::uint32_t>(v % 100000000)));
        v /= 100000000;
        end -= 8;
    }
    auto rest = static_cast<std::uint32_t>(v);
    while (rest >= 100) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    if (rest >= 10)
        std::memcpy(end - 2, digit_pairs + 2 * rest, 2);
    else
        end[-1] = static_cast<char>('0' + rest);
}

// Makes the point after the first `whole` digits of a run written from first + 1 on, by moving
// those digits one place back, one by one: wider loads of bytes just written would stall.
void open_point(char* first, int whole) noexcept {
    for (int k = 0; k < whole; ++k) first[k] = first[k + 1];
    first[whole] = '.';
}

// Sizes `s` to `length` places of '0' and returns where the number's first place is, after a sign
// when there is one. (The sign itself is written last, by a branch: writing its place here, '-' or a
// '0' that a digit overwrites, measured slower.)
char* lay_out(std::string& s, int length, int sign) {
    s.assign(static_cast<std::size_t>(length), '0');
    return s.data() + sign;
}

}  // namespace

std::string format_real(double x) {
    // One string for every path, so that it is built in the caller's place and never moved there.
    std::string s;
    const bool negative = std::signbit(x);
    if (!std::isfinite(x) || x == 0.0) {
        if (negative && !std::isnan(x)) s = '-';
        s += std::isnan(x) ? "nan" : std::isinf(x) ? "inf" : "0.0";
        return s;
    }
    // Shortest round-trip digits, nearest to the exact value, ties to even, as one integer and the
    // power of ten of its last digit. A reader rounds to nearest, ties to even, so the interval of
    // texts that read back to x holds its ends exactly when x's significand is even; the static
    // boundary decides that once, from the bits, and runs a path compiled for either case, instead
    // of testing it inside the search where the branch is unpredictable. The digits are the same.
    // A real of a magnitude beyond 2^340 or below 2^-340 is written with a three-digit exponent,
    // and nearly always with 16 or 17 digits, on the heap: its room is taken before the digits are
    // found, so that the allocation does not wait for them (23 places and the sign hold the
    // longest form). The few with a short form, such as 1e300, keep that room.
    if (const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
        binary_exponent > 340 || binary_exponent < -340)
        s.reserve(static_cast<std::size_t>(23 + (negative ? 1 : 0)));
    const auto decimal = jkj::dragonbox::to_decimal(
        x, jkj::dragonbox::policy::sign::ignore, jkj::dragonbox::policy::trailing_zero::remove,
        jkj::dragonbox::policy::decimal_to_binary_rounding::nearest_to_even_static_boundary);
    const std::uint64_t digits = decimal.significand;
    const int count = digit_count(digits);
    const int exponent = decimal.exponent + count - 1;  // of the first digit
    const int sign = negative ? 1 : 0;

    // The length is known before a byte is written, so the text is laid out once, in place; the
    // digits go in as one run, and a point within them is made by moving the digits before it.
    if (exponent >= -4 && exponent < 0) {
        const int zeros = -exponent - 1;  // between the point and the first digit
        char* first = lay_out(s, sign + 2 + zeros + count, sign);
        first[1] = '.';
        write_digits(s.data() + s.size(), digits);
    } else if (exponent >= 0 && exponent < 16) {
        const int whole = exponent + 1;
        if (count > whole) {
            char* first = lay_out(s, sign + count + 1, sign);
            write_digits(s.data() + s.size(), digits);
            open_point(first, whole);
        } else {
            char* first = lay_out(s, sign + whole + 2, sign);
            write_digits(first + count, digits);
            first[whole] = '.';
        }
    } else {
        const int magnitude = exponent < 0 ? -exponent : exponent;
        const int exponent_digits = magnitude < 100 ? 2 : 3;
        const int mantissa = count > 1 ? count + 1 : 1;
        char* first = lay_out(s, sign + mantissa + 2 + exponent_digits, sign);
        if (count >= 16) {
            // The leading zero of 16 digits falls on the first place, which the point's move
            // writes over.
            write_seventeen(first + mantissa, digits);
            open_point(first, 1);
        } else if (count > 1) {
            write_digits(first + mantissa, digits);
            open_point(first, 1);
        } else {
            write_digits(first + 1, digits);
        }
        char* e = first + mantissa;
        e[0] = 'e';
        e[1] = exponent < 0 ? '-' : '+';
        // Two or three digits, without a branch: a hundreds digit of 0 is written over.
        const int hundreds = magnitude / 100;
        e[2] = static_cast<char>('0' + hundreds);
        std::memcpy(e + 2 + (hundreds != 0 ? 1 : 0), digit_pairs + 2 * (magnitude % 100), 2);
    }
    if (negative) s[0] = '-';
    return s;
}

}  // namespace math_lib::detail
