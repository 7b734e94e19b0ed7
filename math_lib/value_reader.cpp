// Values read back from the texts to_string writes. Each text is read by the shape of its kind with
// the library's own readers, and kept only when to_string writes the value read as that very text:
// the printer alone decides what the forms are, so that the two cannot drift apart, and any text
// it would not write, such as "1e5e7", "+5" or " 5", gives no result.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "math_lib/detail/quote.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib {

namespace {

// A whole number or a real as to_string writes it alone or as a field of a record.
std::optional<Number> read_number(std::string_view text) {
    if (std::optional<Whole> w = Whole::from_decimal(text)) return Number(std::move(*w));
    double x = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, x);
    if (error != std::errc() || stop != end) return std::nullopt;
    return Number(x);
}

// The fields of a constructor call "Name(a, b)" or "Name(a, b, c)", when `text` is one.
std::optional<std::vector<Number>> read_fields(std::string_view text, std::string_view name,
                                               std::size_t count) {
    if (!text.starts_with(name) || text.size() < name.size() + 2 || text[name.size()] != '(' ||
        text.back() != ')')
        return std::nullopt;
    std::string_view rest = text.substr(name.size() + 1, text.size() - name.size() - 2);
    std::vector<Number> fields;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t comma = k + 1 < count ? rest.find(", ") : rest.size();
        if (comma == std::string_view::npos) return std::nullopt;
        std::optional<Number> n = read_number(rest.substr(0, comma));
        if (!n) return std::nullopt;
        fields.push_back(std::move(*n));
        rest.remove_prefix(std::min(rest.size(), comma + 2));
    }
    return fields;
}

// A record as a constructor call: the form to_string gives records that have no notation.
std::optional<Value> read_call(std::string_view text) {
    if (auto f = read_fields(text, "NatExp", 2)) return NatExp(std::move((*f)[0]), std::move((*f)[1]));
    if (auto f = read_fields(text, "Root", 2)) return Root(std::move((*f)[0]), std::move((*f)[1]));
    if (auto f = read_fields(text, "Logarithm", 3))
        return Logarithm(std::move((*f)[0]), std::move((*f)[1]), std::move((*f)[2]));
    return std::nullopt;
}

// A record in its notation, by the notation readers; their refusals are no result here.
template <class Reader>
std::optional<Value> read_notation(Reader reader, std::string_view text) {
    try {
        return Value(reader(text));
    } catch (const notation_error&) {
        return std::nullopt;
    }
}

std::optional<char32_t> read_hex(std::string_view digits) {
    std::uint32_t v = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, v, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return v;
}

// The bytes of a quoted form with its quotes and escapes undone: "\xhh", "\uhhhh" and "\Uhhhhhhhh"
// as the character of that code point, "\udc80".."\udcff" as the byte 0x80..0xff that is not
// UTF-8 (to_string writes no other lone surrogate: a text holds none but as such bytes). That is the
// text whose quoted form it is, when it is one.
std::optional<std::string> unquote(std::string_view quoted) {
    if (quoted.size() < 2 || (quoted[0] != '\'' && quoted[0] != '"') || quoted.back() != quoted[0])
        return std::nullopt;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    std::string out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\\') {
            out.push_back(inner[i]);
            continue;
        }
        if (++i == inner.size()) return std::nullopt;
        const char kind = inner[i];
        if (kind == '\\' || kind == '\'') {
            out.push_back(kind);
            continue;
        }
        const std::size_t width = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (width == 0 || inner.size() - i - 1 < width) return std::nullopt;
        const std::optional<char32_t> cp = read_hex(inner.substr(i + 1, width));
        if (!cp || *cp > 0x10FFFF) return std::nullopt;
        if (*cp >= 0xDC80 && *cp <= 0xDCFF)
            out.push_back(static_cast<char>(*cp - 0xDC00));
        else if (*cp >= 0xD800 && *cp <= 0xDFFF)
            return std::nullopt;
        else
            unicode::append_utf8(out, *cp);
        i += width;
    }
    return out;
}

// A text as to_string writes it: read back to its bytes, and kept only when that is the very form
// to_string gives them (so "'\x41'", "'\udcc3\udca9'" for the valid "\xc3\xa9", give none).
std::optional<Value> read_text(std::string_view quoted) {
    std::optional<std::string> bytes = unquote(quoted);
    if (!bytes || detail::quoted_text(*bytes) != quoted) return std::nullopt;
    return Text{std::move(*bytes)};
}

// `value` when to_string writes it as `text`.
std::optional<Value> written_as(std::optional<Value> value, std::string_view text) {
    if (!value || to_string(*value) != text) return std::nullopt;
    return value;
}

std::optional<Value> number_value(std::string_view text) {
    std::optional<Number> n = read_number(text);
    if (!n) return std::nullopt;
    return std::visit([](auto&& v) -> Value { return std::move(v); }, std::move(*n));
}

}  // namespace

std::optional<Value> from_string(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The first character, "_/" and "log" tell every kind apart but the NatExp notation and the
    // numbers: "1e5" reads as the real 100000.0 first, which is not written so.
    const char first = text[0];
    if (first == '\'' || first == '"') return read_text(text);
    if (first == 'N' || first == 'R' || first == 'L') return written_as(read_call(text), text);
    if (text.find("_/") != std::string_view::npos)
        return written_as(read_notation(read_root_from_text, text), text);
    if (text.find("log") != std::string_view::npos)
        return written_as(read_notation(read_logarithm_from_text, text), text);
    if (std::optional<Value> number = written_as(number_value(text), text)) return number;
    if (text.find('e') == std::string_view::npos) return std::nullopt;
    return written_as(read_notation(read_nat_exp_from_txt, text), text);
}

}  // namespace math_lib
