#pragma once
// Angles in degrees: the one factor by which the trigonometric functions and their inverses turn
// degrees into radians and back. Not installed.

#include <numbers>

namespace math_lib::detail {

// Radians per degree: the real pi divided by the real 180.0, rounded once (0.017453292519943295).
// The conversion is part of the result: sin(30) is 0.49999999999999994, not 0.5, and asin(0.5) is
// 30.000000000000004.
inline constexpr double radians_per_degree = std::numbers::pi / 180.0;

}  // namespace math_lib::detail
