/*
 * Turns a formatted number or text into its final string at the requested width. A number is split
 * into sign, prefix, integer digits and the rest, and only the integer digits are grouped or
 * zero-extended. Padding is measured after that step, because separators and added zeros already
 * use up width. Nothing is ever truncated: a value wider than the width comes out whole.
 */
#include "math_lib/detail/format_layout.hpp"

#include <algorithm>

namespace math_lib::detail {

namespace {

// `count` is in characters, while one fill character may take several UTF-8 bytes.
void append_fill(std::string& out, const std::string& fill, std::size_t count) {
    if (fill.size() == 1) {
        out.append(count, fill[0]);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) out += fill;
}

// The digits with `separator` between groups of `size` from the right, and leading zeros (grouped
// as well) until at least `min_width` characters are written; a separator never comes first, so
// that a zero is added where one would.
std::string group_digits(std::string_view digits, std::size_t min_width, char separator, std::size_t size) {
    // Without this, the loop below would write a zero in front of "inf" or "nan".
    if (digits.empty()) return {};
    if (separator == 0) {
        std::string out(min_width > digits.size() ? min_width - digits.size() : 0, '0');
        out += digits;
        return out;
    }
    std::string reversed;
    std::size_t remaining = digits.size();
    // Signed, because a zero forced after a separator can take it below zero.
    auto width_left = static_cast<std::ptrdiff_t>(min_width);
    for (;;) {
        // At least one digit follows each separator, even with no width left. "1234" at width 8 in
        // threes gives 234, then 001, then a lone 0: "0,001,234", nine characters.
        const std::size_t length =
            std::min(std::max({remaining, static_cast<std::size_t>(std::max<std::ptrdiff_t>(width_left, 0)),
                               std::size_t{1}}),
                     size);
        const std::size_t taken = std::min(remaining, length);
        for (std::size_t k = 0; k < taken; ++k) reversed += digits[remaining - 1 - k];
        reversed.append(length - taken, '0');
        remaining -= taken;
        width_left -= static_cast<std::ptrdiff_t>(length);
        if (remaining == 0 && width_left <= 0) break;
        reversed += separator;
        --width_left;
    }
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

std::string lay_out_number(const NumberText& number, const FormatSpec& spec) {
    const std::size_t sign = number.sign != 0 ? 1 : 0;
    const std::string_view integer = std::string_view(number.body).substr(0, number.digits);
    const std::string_view rest = std::string_view(number.body).substr(number.digits);
    const std::size_t fixed = sign + number.prefix.size() + rest.size();
    const char align = spec.align != 0 ? spec.align : '>';
    // Zeros after the sign are digits: they are grouped as digits are. (Not for "inf" and "nan",
    // which have no digits to group.)
    const bool zeros_are_digits = align == '=' && spec.fill == "0" && !integer.empty();
    // Sign, prefix and rest use up width first: "-1.5" at width 8 leaves 5 for the integer digits,
    // giving "-00001.5".
    const std::size_t min_width = zeros_are_digits && spec.width > fixed ? spec.width - fixed : 0;
    if (spec.grouping == 0 && min_width <= integer.size() && spec.width <= fixed + integer.size()) {
        // Nothing to add: the number as it is.
        if (sign == 0 && number.prefix.empty()) return number.body;
        std::string out;
        out.reserve(fixed + integer.size());
        if (sign != 0) out += number.sign;
        out += number.prefix;
        out += number.body;
        return out;
    }
    const std::string digits = group_digits(integer, min_width, spec.grouping, number.group_size);
    const std::size_t length = fixed + digits.size();
    // Zero when the added zeros have already filled the width, so the '=' fill below then writes
    // nothing.
    const std::size_t padding = spec.width > length ? spec.width - length : 0;
    std::string out;
    out.reserve(length + padding * spec.fill.size());
    // Centring puts the odd character on the right: a padding of 5 gives 2 before and 3 after.
    const std::size_t before = align == '>' ? padding : align == '^' ? padding / 2 : 0;
    append_fill(out, spec.fill, before);
    if (sign != 0) out += number.sign;
    out += number.prefix;
    if (align == '=') append_fill(out, spec.fill, padding);
    out += digits;
    out += rest;
    if (align == '<' || align == '^') append_fill(out, spec.fill, padding - before);
    return out;
}

std::string lay_out_text(std::string_view text, std::size_t characters, const FormatSpec& spec,
                         char default_align) {
    const char align = spec.align != 0 ? spec.align : default_align;
    // Width is compared with characters, not bytes, so that non-ASCII text lines up; only the
    // reserve below counts bytes.
    const std::size_t padding = spec.width > characters ? spec.width - characters : 0;
    std::string out;
    out.reserve(text.size() + padding * spec.fill.size());
    const std::size_t before = align == '>' ? padding : align == '^' ? padding / 2 : 0;
    append_fill(out, spec.fill, before);
    out += text;
    append_fill(out, spec.fill, padding - before);
    return out;
}

}  // namespace math_lib::detail
