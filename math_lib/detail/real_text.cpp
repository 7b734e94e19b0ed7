#include "math_lib/detail/real_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include <dragonbox/dragonbox.h>

namespace math_lib::detail {

std::string_view format_real(double x, char* buf) noexcept {
    char* out = buf;
    if (std::isnan(x)) {
        std::memcpy(out, "nan", 3);
        return {buf, 3};
    }
    if (std::signbit(x)) {
        *out++ = '-';
        x = -x;
    }
    if (std::isinf(x)) {
        std::memcpy(out, "inf", 3);
        return {buf, static_cast<std::size_t>(out + 3 - buf)};
    }
    if (x == 0.0) {
        std::memcpy(out, "0.0", 3);
        return {buf, static_cast<std::size_t>(out + 3 - buf)};
    }
    // Shortest round-trip digits, nearest to the exact value, ties to even, as one integer and the
    // power of ten of its last digit.
    const auto decimal = jkj::dragonbox::to_decimal(x, jkj::dragonbox::policy::sign::ignore,
                                                    jkj::dragonbox::policy::trailing_zero::remove);
    char digits[20] = {};
    const int count =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, decimal.significand).ptr - digits);
    const int exponent = decimal.exponent + count - 1;  // of the first digit

    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            for (int k = -1; k > exponent; --k) *out++ = '0';
            std::memcpy(out, digits, static_cast<std::size_t>(count));
            out += count;
        } else {
            const int whole = exponent + 1;
            for (int k = 0; k < whole; ++k) *out++ = k < count ? digits[k] : '0';
            *out++ = '.';
            if (count > whole) {
                std::memcpy(out, digits + whole, static_cast<std::size_t>(count - whole));
                out += count - whole;
            } else {
                *out++ = '0';
            }
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, static_cast<std::size_t>(count - 1));
            out += count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, out + 4, magnitude).ptr;
    }
    return {buf, static_cast<std::size_t>(out - buf)};
}

}  // namespace math_lib::detail
