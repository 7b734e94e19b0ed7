// Whole numbers in binary, octal and hexadecimal, read by GMP from the digits gathered here.

#include <gmp.h>

#include <string>

#include "math_lib/detail/based_whole.hpp"
#include "math_lib/detail/whole_access.hpp"

namespace math_lib::detail {

namespace {

// The value of a digit in `base`, or -1.
int digit_value(char c, int base) noexcept {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

}  // namespace

std::optional<BasedWhole> read_based_whole(std::string_view text) {
    if (text.size() < 2 || text[0] != '0') return std::nullopt;
    int base = 0, bits_per_digit = 0;
    switch (text[1] | 0x20) {  // the lower case of a letter
        case 'x':
            base = 16;
            bits_per_digit = 4;
            break;
        case 'o':
            base = 8;
            bits_per_digit = 3;
            break;
        case 'b':
            base = 2;
            bits_per_digit = 1;
            break;
        default:
            return std::nullopt;
    }
    // Digits, with one underscore before each (the first may follow the prefix) when a digit
    // follows it.
    std::string digits;
    std::size_t pos = 2, end = 2;
    bool significant = false;
    while (pos < text.size()) {
        const std::size_t at = text[pos] == '_' ? pos + 1 : pos;
        if (at >= text.size() || digit_value(text[at], base) < 0) break;
        const char c = text[at];
        significant = significant || c != '0';
        if (significant) digits += c;
        pos = end = at + 1;
        if (digits.size() * static_cast<std::size_t>(bits_per_digit) > max_whole_bits + 4) {
            // Beyond the bound: the end of the numeral is still found, but no more is gathered.
            while (pos < text.size()) {
                const std::size_t next = text[pos] == '_' ? pos + 1 : pos;
                if (next >= text.size() || digit_value(text[next], base) < 0) break;
                pos = end = next + 1;
            }
            return BasedWhole{end, std::nullopt};
        }
    }
    if (end == 2) return BasedWhole{0, std::nullopt};
    if (digits.empty()) return BasedWhole{end, Whole(0)};
    mpz_t z;
    mpz_init_set_str(z, digits.c_str(), base);
    return BasedWhole{end, WholeAccess::adopt(z)};
}

}  // namespace math_lib::detail
