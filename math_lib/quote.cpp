#include "math_lib/detail/quote.hpp"

#include "math_lib/detail/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::detail {

namespace {

void append_escape(std::string& out, char32_t cp) {
    static constexpr char hex[] = "0123456789abcdef";
    int width;
    if (cp <= 0xFF) {
        out += "\\x";
        width = 2;
    } else if (cp <= 0xFFFF) {
        out += "\\u";
        width = 4;
    } else {
        out += "\\U";
        width = 8;
    }
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) out.push_back(hex[(cp >> shift) & 0xF]);
}

}  // namespace

std::string quoted_form(std::string_view text) {
    const bool has_single = text.find('\'') != std::string_view::npos;
    const bool has_double = text.find('"') != std::string_view::npos;
    const char quote = has_single && !has_double ? '"' : '\'';
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(quote);
    std::size_t i = 0;
    while (i < text.size()) {
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, i);
        if (d.length == 0) {
            append_escape(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (d.code_point == '\\') {
            out += "\\\\";
        } else if (d.code_point == '\'' && quote == '\'') {
            out += "\\'";
        } else if (!is_printable(d.code_point)) {
            append_escape(out, d.code_point);
        } else {
            out.append(text.substr(i, d.length));
        }
        i += d.length;
    }
    out.push_back(quote);
    return out;
}

}  // namespace math_lib::detail
