#pragma once
// Which characters a quoted text may show as they are.

namespace math_lib::detail {

// False for the general categories Cc, Cf, Cs, Co and Cn (Unicode 14.0).
bool is_printable(char32_t cp) noexcept;

}  // namespace math_lib::detail
