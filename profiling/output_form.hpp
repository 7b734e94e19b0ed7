#pragma once
// How the tool writes a real: the shortest digits that read back to it.

#include <cstddef>
#include <string_view>

namespace stddev {

// Room for the longest form: sign, 17 digits laid out with up to 15 zeros, point, exponent.
inline constexpr std::size_t max_output_form = 48;

// Writes x into buf (at least max_output_form bytes) and gives the text. Positional with at least
// one digit after the point when the decimal exponent d of the first digit is in [-4, 16)
// ("3.0", "0.0001", "1000000000000000.0"), otherwise "1e-05", "2.5e+16"; "inf", "nan", "0.0".
std::string_view format_real(double x, char* buf) noexcept;

}  // namespace stddev
