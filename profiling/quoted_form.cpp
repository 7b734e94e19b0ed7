/*
 * Builds the quoted text in one pass over the token: the quote is chosen first from the whole
 * token, then each decoded character is copied as its own bytes or replaced by an escape.
 */
#include "quoted_form.hpp"

#include "math_lib/detail/unicode.hpp"
#include "math_lib/detail/utf8.hpp"

namespace stddev {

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
    // Highest digit first, leading zeros kept: for U+000A the width is 2, so shifts 4 and 0 give
    // \x0a.
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) out.push_back(hex[(cp >> shift) & 0xF]);
}

}  // namespace

std::string quoted_form(std::string_view token) {
    const bool has_single = token.find('\'') != std::string_view::npos;
    const bool has_double = token.find('"') != std::string_view::npos;
    // Double quotes are chosen only when the token holds none, so the loop below has no need to
    // escape them.
    const char quote = has_single && !has_double ? '"' : '\'';
    std::string out;
    out.reserve(token.size() + 2);
    out.push_back(quote);
    std::size_t i = 0;
    while (i < token.size()) {
        math_lib::detail::Utf8Decoded d = math_lib::detail::decode_utf8(token, i);
        if (d.length == 0) d = {static_cast<unsigned char>(token[i]), 1};  // not reached: input is checked
        if (d.code_point == '\\') {
            out += "\\\\";
        } else if (d.code_point == '\'' && quote == '\'') {
            out += "\\'";
        } else if (!math_lib::detail::is_printable(d.code_point)) {
            append_escape(out, d.code_point);
        } else {
            out.append(token.substr(i, d.length));
        }
        // Steps by whole characters, so a multibyte one is never split.
        i += d.length;
    }
    out.push_back(quote);
    return out;
}

}  // namespace stddev
