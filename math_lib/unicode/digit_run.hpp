#pragma once
// Runs of decimal digits as every numeral of the system spells them: digits of any script, with
// single underscores between two digits ("1_000", "\u0661\u0662"). The one scanner behind the
// whole numbers of the library and the numerals of the tool; not installed.

#include <cstddef>
#include <string_view>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::unicode {

struct DigitRun {
    std::size_t end;  // offset of the first byte after the run
    std::size_t digits;  // digits in the run, underscores not counted
};

// Reads the run of digits that starts at byte `pos` of `text`, handing each digit's value (0 to 9)
// to `on_digit` in order. The run stops before the first character that is neither a digit nor an
// underscore between two digits: an underscore at its start, after another underscore or at its
// end is left unread, for the caller's grammar to refuse. Bytes that are not valid UTF-8 stop the
// run too.
template <class OnDigit>
DigitRun read_digit_run(std::string_view text, std::size_t pos, OnDigit&& on_digit) {
    DigitRun run{pos, 0};
    std::size_t i = pos;
    while (i < text.size()) {
        // An underscore counts only with the digit after it.
        const std::size_t at = (text[i] == '_' && run.digits != 0) ? i + 1 : i;
        if (at >= text.size()) break;
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        int value;
        std::size_t length = 1;
        if (byte < 0x80) {
            if (byte < '0' || byte > '9') break;
            value = byte - '0';
        } else {
            const Utf8Decoded d = decode_utf8(text, at);
            value = d.length == 0 ? -1 : decimal_digit_value(d.code_point);
            if (value < 0) break;
            length = d.length;
        }
        on_digit(value);
        ++run.digits;
        i = at + length;
        run.end = i;
    }
    return run;
}

}  // namespace math_lib::unicode
