#include "math_lib/detail/format_spec.hpp"

#include "math_lib/detail/quote.hpp"
#include "math_lib/format_spec_error.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::detail {

namespace {

bool is_align(char32_t c) noexcept { return c == '<' || c == '>' || c == '=' || c == '^'; }
bool is_digit(char32_t c) noexcept { return c >= '0' && c <= '9'; }

// A type as a message shows it: itself when printable ASCII, else its code in hexadecimal.
std::string code_text(char32_t c) {
    if (c > 32 && c < 127) return std::string(1, static_cast<char>(c));
    static constexpr char hex[] = "0123456789abcdef";
    std::string s = "\\x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const auto nibble = static_cast<unsigned>((c >> shift) & 0xF);
        if (nibble != 0 || started || shift < 8) {
            s += hex[nibble];
            started = true;
        }
    }
    return s;
}

// Whether a grouping may go with the type: ',' with decimal notations alone, '_' also with the
// binary, octal and hexadecimal ones (in groups of four).
bool grouping_allowed(char grouping, char32_t type) noexcept {
    switch (type) {
        case 0:
        case 'd':
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'F':
        case 'G':
        case '%':
            return true;
        case 'b':
        case 'o':
        case 'x':
        case 'X':
            return grouping == '_';
        default:
            return false;
    }
}

}  // namespace

const char* kind_name(FormatKind kind) noexcept {
    switch (kind) {
        case FormatKind::whole:
            return "a whole number";
        case FormatKind::real:
            return "a real";
        case FormatKind::text:
            return "a text";
        case FormatKind::nat_exp:
            return "a NatExp";
        case FormatKind::root:
            return "a Root";
        case FormatKind::logarithm:
            break;
    }
    return "a Logarithm";
}

void refuse_format(const std::string& message) { throw format_spec_error(message); }

void refuse_format_code(char32_t type, FormatKind kind) {
    refuse_format("Unknown format code '" + code_text(type) + "' for " + kind_name(kind));
}

FormatSpec parse_format_spec(std::string_view spec, FormatKind kind) {
    const auto invalid = [&] {
        refuse_format("Invalid format specifier " + quoted_form(spec) + " for " + kind_name(kind));
    };
    if (unicode::first_invalid_utf8(spec) != std::string_view::npos) invalid();
    FormatSpec f;
    // The fill is any one character; every other part of the grammar is ASCII, so the rest is
    // read byte by byte, and what is left at the end counted in characters.
    const std::size_t fill_length = spec.empty() ? 0 : unicode::decode_utf8(spec, 0).length;
    const std::size_t n = spec.size();
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < n ? spec[k] : '\0'; };
    const auto is_align_at = [&](std::size_t k) {
        return k < n && is_align(static_cast<unsigned char>(spec[k]));
    };
    if (is_align_at(fill_length)) {
        f.fill = std::string(spec.substr(0, fill_length));
        f.fill_given = true;
        f.align = spec[fill_length];
        i = fill_length + 1;
    } else if (is_align_at(0)) {
        f.align = spec[0];
        i = 1;
    }
    if (at(i) == '+' || at(i) == '-' || at(i) == ' ') f.sign = spec[i++];
    if (at(i) == 'z') {
        f.no_negative_zero = true;
        ++i;
    }
    if (at(i) == '#') {
        f.alternate = true;
        ++i;
    }
    // A '0' before the width pads with zeros, after the sign for a number, unless a fill is given
    // (then it is the width's own leading zero).
    if (!f.fill_given && at(i) == '0') {
        f.zero = true;
        f.fill.assign(1, '0');
        if (f.align == 0 && kind != FormatKind::text) f.align = '=';
        ++i;
    }
    // Digits of any script, as Python reads a width or precision ("\u0663" is 3).
    const auto digit_at = [&](std::size_t k, std::size_t& length) {
        if (k >= n) return -1;
        if (is_digit(static_cast<unsigned char>(spec[k]))) {
            length = 1;
            return spec[k] - '0';
        }
        if (static_cast<unsigned char>(spec[k]) < 0x80) return -1;
        const unicode::Utf8Decoded d = unicode::decode_utf8(spec, k);
        length = d.length;
        return unicode::decimal_digit_value(d.code_point);
    };
    const auto read_number = [&](std::size_t& out) {
        const std::size_t first = i;
        std::size_t value = 0;
        bool too_large = false;
        for (std::size_t length = 0;;) {
            const int digit = digit_at(i, length);
            if (digit < 0) break;
            value = value * 10 + static_cast<std::size_t>(digit);
            if (value > max_format_width) too_large = true;
            i += length;
        }
        if (too_large)
            refuse_format("Too many decimal digits in format string: width and precision are at most " +
                          std::to_string(max_format_width));
        out = value;
        return i > first;
    };
    read_number(f.width);
    if (at(i) == ',' || at(i) == '_') {
        f.grouping = spec[i++];
        if (at(i) == ',' || at(i) == '_') {
            if (spec[i] != f.grouping) refuse_format("Cannot specify both ',' and '_'.");
            refuse_format(std::string("Cannot specify '") + f.grouping + "' with '" + f.grouping + "'.");
        }
    }
    if (at(i) == '.') {
        ++i;
        std::size_t precision = 0;
        if (!read_number(precision)) refuse_format("Format specifier missing precision");
        f.precision = precision;
    }
    if (i < n) {
        const unicode::Utf8Decoded type = unicode::decode_utf8(spec, i);
        if (i + type.length != n) invalid();  // more than one character left
        f.type = type.code_point;
    }
    if (f.grouping != 0) {
        const char32_t type = f.type == 0 && kind == FormatKind::text ? U's' : f.type;
        if (!grouping_allowed(f.grouping, type))
            refuse_format(std::string("Cannot specify '") + f.grouping + "' with '" + code_text(type) + "'.");
    }
    return f;
}

}  // namespace math_lib::detail
