// sin and cos of an angle in degrees, through the platform's functions on radians.

#include <cmath>
#include <numbers>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// Radians per degree: the real pi divided by the real 180.0, rounded once (0.017453292519943295).
// The conversion is part of the result: sin(30) is 0.49999999999999994, not 0.5.
constexpr double radians_per_degree = std::numbers::pi / 180.0;

// Any angle, or the reason it has no real value (the only refusal of sin and cos).
template <class Function>
detail::Outcome<Value> angle_outcome(const Value& val, Function function) {
    const detail::Outcome<double> a = detail::real_outcome(val);
    if (!a) return a.why();
    return Value(function(*a * radians_per_degree));
}

// `function` (the platform's sine or cosine) of the angle `val` in degrees. A real angle goes
// straight to the platform's function: nothing wrapped on the way.
template <class Function>
std::optional<Value> in_degrees(const Value& val, Function function) {
    if (const double* x = std::get_if<double>(&val))
        return detail::real_result(function(*x * radians_per_degree));
    return angle_outcome(val, function).take();
}

constexpr auto sine = [](double radians) { return std::sin(radians); };
constexpr auto cosine = [](double radians) { return std::cos(radians); };

}  // namespace

detail::Outcome<Value> detail::sin_outcome(const Value& val) { return angle_outcome(val, sine); }
detail::Outcome<Value> detail::cos_outcome(const Value& val) { return angle_outcome(val, cosine); }

std::optional<Value> sin(const Value& val) { return in_degrees(val, sine); }

std::optional<Value> cos(const Value& val) { return in_degrees(val, cosine); }

}  // namespace math_lib
