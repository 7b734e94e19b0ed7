#pragma once
// Reals as text: the shortest digits that read back to the same real. The stddev tool writes its
// result in this form, and to_string shows reals in it.

#include <string>

namespace math_lib::detail {

// Positional with at least one digit after the point when the decimal exponent d of the first
// digit is in [-4, 16) ("3.0", "0.0001", "1000000000000000.0"), otherwise "1e-05", "2.5e+16";
// "inf", "nan", "0.0", each with a leading "-" when the sign bit is set (but "nan").
[[nodiscard]] std::string format_real(double x);

}  // namespace math_lib::detail
