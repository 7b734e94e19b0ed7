// SPDX-License-Identifier: MIT
#pragma once
// The named constants a calculator offers, as reals: values, not operations, so that every program
// takes the same bits from one place. Kept out of operations.hpp: under `using namespace math_lib;`
// a program's own e would otherwise shadow or clash with this one wherever it includes the manual.

#include <numbers>

namespace math_lib {

// The real nearest to pi, 3.141592653589793.
inline constexpr double pi = std::numbers::pi;
// The real nearest to e, Euler's number, 2.718281828459045.
inline constexpr double e = std::numbers::e;

}  // namespace math_lib
