// sin, cos and tan of an angle in degrees, through the platform's functions on radians.

#include <cmath>

#include "math_lib/detail/degrees.hpp"
#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using detail::radians_per_degree;

// Any angle, or the reason it has no real value (the only refusal of sin, cos and tan).
template <class Function>
detail::Outcome<Value> angle_outcome(const Value& val, Function function) {
    const detail::Outcome<double> a = detail::real_outcome(val);
    if (!a) return a.why();
    return Value(function(*a * radians_per_degree));
}

// `function` (the platform's sine, cosine or tangent) of the angle `val` in degrees. A real angle goes
// straight to the platform's function: nothing wrapped on the way.
template <class Function>
std::optional<Value> in_degrees(const Value& val, Function function) {
    if (const double* x = std::get_if<double>(&val))
        return detail::real_result(function(*x * radians_per_degree));
    return angle_outcome(val, function).take();
}

constexpr auto sine = [](double radians) { return std::sin(radians); };
constexpr auto cosine = [](double radians) { return std::cos(radians); };
// No angle is reduced exactly, so none is a pole: tan(90) is the platform's tangent of the real
// nearest pi / 2, 1.633123935319537e+16, as cos(90) is 6.123233995736766e-17 and not 0.
constexpr auto tangent = [](double radians) { return std::tan(radians); };

}  // namespace

detail::Outcome<Value> detail::sin_outcome(const Value& val) { return angle_outcome(val, sine); }
detail::Outcome<Value> detail::cos_outcome(const Value& val) { return angle_outcome(val, cosine); }
detail::Outcome<Value> detail::tan_outcome(const Value& val) { return angle_outcome(val, tangent); }

std::optional<Value> sin(const Value& val) { return in_degrees(val, sine); }

std::optional<Value> cos(const Value& val) { return in_degrees(val, cosine); }

std::optional<Value> tan(const Value& val) { return in_degrees(val, tangent); }

}  // namespace math_lib
