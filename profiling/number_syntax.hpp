#pragma once
// The full syntax of a number on the tool's input. The fast path for plain numerals
// (plain_numeral.hpp) gives the same real for every token it takes.

#include <optional>
#include <string_view>

namespace stddev {

// The real that a token (valid UTF-8 without white space) stands for, or no result when the token
// is not a number: an optional ASCII sign, then "inf", "infinity" or "nan" in any case, or a
// decimal numeral of Unicode decimal digits with at most one "." and an optional exponent, single
// underscores allowed between two digits. The numeral is the library's (math_lib::real_of_numeral),
// which rounds it to the nearest real, ties to even; beyond the largest real it gives infinity,
// below the smallest subnormal zero with its sign. Needs no memory beyond a fixed amount, whatever
// the token's length.
std::optional<double> parse_number(std::string_view token) noexcept;

}  // namespace stddev
