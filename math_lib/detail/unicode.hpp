#pragma once

// Character classification used by the parser and formatter. Pinned to
// Unicode 14.0 so results do not drift with the host's libc or locale.

namespace math_lib::detail {

// Value 0..9 of a decimal digit (general category Nd, Unicode 14.0), or -1 for any other code point.
int decimal_digit_value(char32_t cp) noexcept;

// White space that separates input numbers and trims written notations (fixed set, not from the data).
bool is_white_space(char32_t cp) noexcept;

// False for the general categories Cc, Cf, Cs, Co and Cn (Unicode 14.0).
bool is_printable(char32_t cp) noexcept;

}  // namespace math_lib::detail
