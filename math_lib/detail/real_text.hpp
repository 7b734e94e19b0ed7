#pragma once
// Reals as text: the shortest digits that read back to the same real. The stddev tool writes its
// result in this form, and to_string shows reals in it.

#include <cstddef>
#include <string_view>

namespace math_lib::detail {

// Room for the longest form: sign, 17 digits laid out with up to 15 zeros, point, exponent.
inline constexpr std::size_t max_real_text = 48;

// Writes x into buf (at least max_real_text bytes) and gives the text. Positional with at least
// one digit after the point when the decimal exponent d of the first digit is in [-4, 16)
// ("3.0", "0.0001", "1000000000000000.0"), otherwise "1e-05", "2.5e+16"; "inf", "nan", "0.0".
[[nodiscard]] std::string_view format_real(double x, char* buf) noexcept;

}  // namespace math_lib::detail
