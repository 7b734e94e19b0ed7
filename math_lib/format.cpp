// format(): a value under a format specification, by its kind. The rules of each kind are in
// their own files; here the specification is read and the result laid out.

#include <limits>
#include <string>
#include <string_view>

#include "math_lib/detail/format_layout.hpp"
#include "math_lib/detail/format_number.hpp"
#include "math_lib/detail/format_spec.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using detail::FormatKind;
using detail::FormatSpec;

bool is_continuation_byte(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters of valid UTF-8, as Python counts a str's length.
std::size_t characters_of(std::string_view text) noexcept {
    std::size_t count = 0;
    for (const char c : text) count += is_continuation_byte(c) ? 0U : 1U;
    return count;
}

// A text, quoted as to_string writes it, as Python formats a str: 's' or no type, no sign, 'z',
// '#' or '='; a precision keeps that many characters of the quoted form.
std::string format_text(const Value& val, std::string_view spec_text) {
    const FormatSpec spec = detail::parse_format_spec(spec_text, FormatKind::text);
    if (spec.type != 0 && spec.type != 's') detail::refuse_format_code(spec.type, FormatKind::text);
    if (spec.sign != 0)
        detail::refuse_format(spec.sign == ' ' ? "Space not allowed in string format specifier"
                                               : "Sign not allowed in string format specifier");
    if (spec.no_negative_zero)
        detail::refuse_format("Negative zero coercion (z) not allowed in string format specifier");
    if (spec.alternate) detail::refuse_format("Alternate form (#) not allowed in string format specifier");
    if (spec.align == '=') detail::refuse_format("'=' alignment not allowed in string format specifier");
    std::string text = to_string(val);
    std::size_t characters = characters_of(text);
    if (spec.precision && *spec.precision < characters) {
        std::size_t end = 0, kept = 0;
        for (; end < text.size(); ++end)
            if (!is_continuation_byte(text[end]) && kept++ == *spec.precision) break;
        text.resize(end);
        characters = *spec.precision;
    }
    return detail::lay_out_text(text, characters, spec, '<');
}

// A record: its notation in the room asked for, or its numerical value (NaN without one) under
// any other specification.
template <class Record>
std::string format_record(const Value& val, const Record& record, std::string_view spec_text,
                          FormatKind kind) {
    const FormatSpec spec = detail::parse_format_spec(spec_text, kind);
    if (spec.only_room()) {
        const std::string text = to_string(val);
        return detail::lay_out_text(text, characters_of(text), spec, '>');
    }
    const double x = record.numerical().value_or(std::numeric_limits<double>::quiet_NaN());
    return detail::lay_out_number(detail::real_number_text(x, spec, kind), spec);
}

}  // namespace

std::string format(const Value& val, std::string_view spec) {
    if (const double* d = std::get_if<double>(&val)) {
        const FormatSpec s = detail::parse_format_spec(spec, FormatKind::real);
        return detail::lay_out_number(detail::real_number_text(*d, s, FormatKind::real), s);
    }
    if (const Whole* w = std::get_if<Whole>(&val)) {
        const FormatSpec s = detail::parse_format_spec(spec, FormatKind::whole);
        return detail::lay_out_number(detail::whole_number_text(*w, s), s);
    }
    if (std::holds_alternative<Text>(val)) return format_text(val, spec);
    if (const NatExp* e = std::get_if<NatExp>(&val)) return format_record(val, *e, spec, FormatKind::nat_exp);
    if (const Root* r = std::get_if<Root>(&val)) return format_record(val, *r, spec, FormatKind::root);
    return format_record(val, std::get<Logarithm>(val), spec, FormatKind::logarithm);
}

}  // namespace math_lib
