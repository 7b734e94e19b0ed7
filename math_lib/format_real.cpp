// Reals as Python's format() writes a float. The digits come from std::to_chars with a precision,
// which gives the exact binary value correctly rounded, ties to even, at any precision and in no
// locale; the shortest form (no type and no precision) is to_string's.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "math_lib/detail/format_number.hpp"
#include "math_lib/detail/real_text.hpp"

namespace math_lib::detail {

namespace {

// x >= 0 (finite) with `precision` digits after the point, in the given notation.
std::string chars_of(double x, std::chars_format notation, std::size_t precision) {
    // 309 integer digits at most in fixed notation; a digit, the point and "e+308" in scientific.
    const std::size_t room = precision + (notation == std::chars_format::fixed ? 312 : 10);
    if (room <= 400) {  // the usual precisions, written on the stack and copied at their length
        char buffer[400];
        const auto [end, error] =
            std::to_chars(buffer, buffer + room, x, notation, static_cast<int>(precision));
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    std::string s(room, '\0');
    const auto [end, error] =
        std::to_chars(s.data(), s.data() + s.size(), x, notation, static_cast<int>(precision));
    s.resize(error == std::errc() ? static_cast<std::size_t>(end - s.data()) : 0);
    return s;
}

std::string exponent_text(int exponent, bool upper) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    std::string s = upper ? "E" : "e";
    s += exponent < 0 ? '-' : '+';
    if (magnitude < 10) s += '0';
    s += std::to_string(magnitude);
    return s;
}

void drop_trailing_zeros(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// The general notations: `precision` significant digits (0 counts as 1), positional while the
// exponent is at least -4 and below `limit`, scientific otherwise; trailing zeros (and a point
// with nothing after it) dropped unless `alternate`. Python's 'g' has limit = precision; its
// notation without a type has limit = precision - 1 and keeps a digit after the point.
std::string general(double x, std::size_t precision, std::size_t limit_offset, bool alternate,
                    bool digit_after_point, bool upper) {
    const std::size_t p = precision == 0 ? 1 : precision;
    const std::string sci = chars_of(x, std::chars_format::scientific, p - 1);
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + (e > 1 ? sci.substr(2, e - 2) : std::string());
    const int exponent = std::stoi(sci.substr(e + 1));
    const auto limit = static_cast<long>(p) - static_cast<long>(limit_offset);
    std::string integer, fraction;
    const bool positional = exponent >= -4 && exponent < limit;
    if (positional && exponent >= 0) {
        integer = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else if (positional) {
        integer.assign(1, '0');
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        integer = digits.substr(0, 1);
        fraction = digits.substr(1);
    }
    if (!alternate) drop_trailing_zeros(fraction);
    if (positional && digit_after_point && fraction.empty()) fraction.assign(1, '0');
    std::string s = integer;
    if (!fraction.empty() || alternate) s += '.' + fraction;
    if (!positional) s += exponent_text(exponent, upper);
    return s;
}

// The shortest form that reads back to x, as repr() writes it; '#' keeps a point in it.
std::string shortest(double x, bool alternate) {
    std::string s = format_real(x);
    if (alternate && s.find('.') == std::string::npos) s.insert(s.begin() + 1, '.');
    return s;
}

}  // namespace

NumberText real_number_text(double x, const FormatSpec& spec, FormatKind kind) {
    const char32_t type = spec.type;
    switch (type) {
        case 0:
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case '%':
            break;
        default:
            refuse_format_code(type, kind);
    }
    const bool upper = type == 'E' || type == 'F' || type == 'G';
    const std::size_t precision = spec.precision.value_or(6);
    // A percentage is the real times 100, rounded to a real, as Python computes it.
    const double value = type == '%' ? x * 100.0 : x;
    bool negative = std::signbit(value) && !std::isnan(value);
    const double magnitude = std::fabs(value);
    std::string body;
    if (!std::isfinite(value)) {
        body = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    } else {
        switch (type) {
            case 'e':
            case 'E': {
                body = chars_of(magnitude, std::chars_format::scientific, precision);
                const std::size_t e = body.find('e');
                if (spec.alternate && precision == 0)
                    body.insert(body.begin() + static_cast<std::ptrdiff_t>(e), '.');
                if (upper) body[body.find('e')] = 'E';
                break;
            }
            case 'f':
            case 'F':
            case '%':
                body = chars_of(magnitude, std::chars_format::fixed, precision);
                if (spec.alternate && precision == 0) body += '.';
                break;
            case 'g':
            case 'G':
                body = general(magnitude, precision, 0, spec.alternate, false, upper);
                break;
            default:
                body = spec.precision ? general(magnitude, *spec.precision, 1, spec.alternate, true, false)
                                      : shortest(magnitude, spec.alternate);
        }
        // 'z': a negative value that rounds to zero is written as zero.
        if (negative && spec.no_negative_zero) {
            const std::size_t mantissa_end = body.find_first_of("eE");
            if (body.find_first_of("123456789") >= mantissa_end) negative = false;
        }
    }
    if (type == '%') body += '%';
    NumberText t;
    t.sign = negative ? '-' : spec.sign == '+' ? '+' : spec.sign == ' ' ? ' ' : 0;
    t.digits = std::min(body.find_first_not_of("0123456789"), body.size());
    t.body = std::move(body);
    return t;
}

}  // namespace math_lib::detail
