// SPDX-License-Identifier: MIT
#pragma once
// The characters of the library's texts and how its messages quote them, for a program that walks
// text as the library reads and shows it: a calculator that splits a line where the readers would,
// or points at a column of a line it shows as the library's messages show text. Pinned to Unicode
// 14.0, as every notation, so that nothing drifts with the host's libc or locale. Kept out of
// operations.hpp, as constants.hpp is: few programs need them.

#include <cstddef>
#include <string>
#include <string_view>

#include "math_lib/api.hpp"

namespace math_lib {

// One character of UTF-8 text, decoded strictly, as every reader of the library decodes its text:
// no overlong forms, no surrogates, nothing above U+10FFFF.
struct Utf8Character {
    char32_t code_point;
    std::size_t length;  // bytes; 0 when the bytes at the position do not begin valid UTF-8
};

// The character that starts at byte `pos` (< text.size()) of `text`: decode_utf8("a\u00e9", 1) is
// U+00E9 of length 2; decode_utf8("\xff", 0) has length 0, as has a character cut short at the end.
[[nodiscard]] MATH_LIB_API Utf8Character decode_utf8(std::string_view text, std::size_t pos) noexcept;

// The white space that the readers of the notations trim and the stddev tool separates numbers
// by: the characters Python's str.isspace() takes, tab to carriage return, U+001C to U+001F, the
// space, U+0085, the no-break spaces and Unicode's other spaces and separators. A fixed set, not
// drawn from the host's character data.
[[nodiscard]] MATH_LIB_API bool is_white_space(char32_t code_point) noexcept;

// Whether to_string shows the character as it is in quoted text, rather than as \xhh, \uhhhh or
// \Uhhhhhhhh: false for the general categories Cc, Cf, Cs, Co and Cn and beyond U+10FFFF
// (is_printable(U'\t') and is_printable(0x200B) are false, is_printable(U'\u00e9') true). The
// backslash and the quote mark are printable, and to_string escapes them as well.
[[nodiscard]] MATH_LIB_API bool is_printable(char32_t code_point) noexcept;

// `text` quoted as the messages of notation_error and format_spec_error quote it, so that nothing
// raw that a terminal would act on reaches the message: as to_string writes a Text ("'abc'", and
// "it's" in double quotes; a backslash doubled, a character that is not printable as \xhh, \uhhhh or
// \Uhhhhhhhh), but a byte that is not UTF-8 as \xhh, as a message is read, not read back:
// quoted("a\tb\xff") is "'a\\x09b\\xff'".
[[nodiscard]] MATH_LIB_API std::string quoted(std::string_view text);

}  // namespace math_lib
