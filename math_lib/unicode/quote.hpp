#pragma once
// How a text is shown inside a message: quoted, with nothing raw that a terminal would act on. The
// one definition for the library's messages and the tool's; not installed.

#include <cstddef>
#include <string_view>

#include "math_lib/unicode/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::unicode {

// Hands the quoted form of `text` to `sink` (called with string_views) in pieces, in order, so that
// a form of any length can be written out without being held whole. The text is in single quotes,
// or in double quotes when it holds a single quote and no double quote. A backslash doubles;
// inside single quotes a single quote gets a backslash; characters that are not printable become
// \xhh, \uhhhh or \Uhhhhhhhh. A byte that does not begin valid UTF-8 becomes \xhh as well, so that
// nothing undecodable reaches the message; or, in the form of a value that must read back (a
// text's to_string), the lone surrogate \udchh, which no character is written as, so that the
// byte 0x80 and the character U+0080 stay apart (Python's "surrogateescape" stands for it so).
enum class UndecodableByte { hex, surrogate };
template <class Sink>
void write_quoted(std::string_view text, Sink&& sink, UndecodableByte undecodable = UndecodableByte::hex) {
    const bool has_single = text.find('\'') != std::string_view::npos;
    const bool has_double = text.find('"') != std::string_view::npos;
    const char quote = has_single && !has_double ? '"' : '\'';
    const std::string_view quote_mark(&quote, 1);
    sink(quote_mark);
    const auto escape = [&](char32_t cp) {
        static constexpr char hex[] = "0123456789abcdef";
        char piece[10];
        const int width = cp <= 0xFF ? 2 : cp <= 0xFFFF ? 4 : 8;
        piece[0] = '\\';
        piece[1] = width == 2 ? 'x' : width == 4 ? 'u' : 'U';
        for (int k = 0; k < width; ++k) piece[2 + k] = hex[(cp >> (4 * (width - 1 - k))) & 0xF];
        sink(std::string_view(piece, static_cast<std::size_t>(2 + width)));
    };
    // Characters shown as they are go out in runs, not one by one.
    std::size_t run = 0;
    std::size_t i = 0;
    const auto end_run = [&] {
        if (i > run) sink(text.substr(run, i - run));
    };
    while (i < text.size()) {
        const Utf8Decoded d = decode_utf8(text, i);
        if (d.length != 0 && d.code_point != '\\' && !(d.code_point == '\'' && quote == '\'') &&
            is_printable(d.code_point)) {
            i += d.length;
            continue;
        }
        end_run();
        if (d.length == 0) {
            const char32_t byte = static_cast<unsigned char>(text[i]);  // never ASCII
            escape(undecodable == UndecodableByte::surrogate ? char32_t{0xDC00} + byte : byte);
            ++i;
        } else {
            if (d.code_point == '\\')
                sink(std::string_view("\\\\"));
            else if (d.code_point == '\'')
                sink(std::string_view("\\'"));
            else
                escape(d.code_point);
            i += d.length;
        }
        run = i;
    }
    end_run();
    sink(quote_mark);
}

}  // namespace math_lib::unicode
