#include "math_lib/detail/quote.hpp"

#include "math_lib/detail/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::detail {

namespace {

// How each character of a text is shown: as it is, or escaped. One walk of the text that both
// measures the quoted form and writes it, so that it is built in one allocation of its exact size
// (a long token can take four times its length).
template <class Sink>
void quote_into(std::string_view text, char quote, Sink& sink) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, i);
        if (d.length == 0) {
            sink.escape(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (d.code_point == '\\') {
            sink.append("\\\\");
        } else if (d.code_point == '\'' && quote == '\'') {
            sink.append("\\'");
        } else if (!is_printable(d.code_point)) {
            sink.escape(d.code_point);
        } else {
            sink.append(text.substr(i, d.length));
        }
        i += d.length;
    }
}

// \xhh up to U+00FF, \uhhhh up to U+FFFF, \Uhhhhhhhh beyond.
int escape_digits(char32_t cp) noexcept { return cp <= 0xFF ? 2 : cp <= 0xFFFF ? 4 : 8; }

struct Measure {
    std::size_t size = 0;
    void append(std::string_view s) noexcept { size += s.size(); }
    void escape(char32_t cp) noexcept { size += 2 + static_cast<std::size_t>(escape_digits(cp)); }
};

struct Write {
    std::string& out;
    void append(std::string_view s) { out.append(s); }
    void escape(char32_t cp) {
        static constexpr char hex[] = "0123456789abcdef";
        const int width = escape_digits(cp);
        out += width == 2 ? "\\x" : width == 4 ? "\\u" : "\\U";
        for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) out.push_back(hex[(cp >> shift) & 0xF]);
    }
};

}  // namespace

std::string quoted_form(std::string_view text) {
    const bool has_single = text.find('\'') != std::string_view::npos;
    const bool has_double = text.find('"') != std::string_view::npos;
    const char quote = has_single && !has_double ? '"' : '\'';
    Measure measure;
    quote_into(text, quote, measure);
    std::string out;
    out.reserve(measure.size + 2);
    out.push_back(quote);
    Write write{out};
    quote_into(text, quote, write);
    out.push_back(quote);
    return out;
}

}  // namespace math_lib::detail
