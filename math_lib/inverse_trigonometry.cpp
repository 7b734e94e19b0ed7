// asin, acos and atan with the angle in degrees: the platform's functions on the real, their
// radians divided by the factor by which sin, cos and tan turn degrees into radians.

#include <cmath>

#include "math_lib/detail/degrees.hpp"
#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using detail::Outcome;
using detail::radians_per_degree;

// asin and acos have a real angle only from -1 to 1; a NaN flows through as NaN.
bool outside_unit(double x) noexcept { return x < -1.0 || x > 1.0; }

// `function` (the platform's) of the real `val`, in degrees; no result outside [-1, 1] when
// `bounded`.
template <class Function>
Outcome<Value> inverse_outcome(const Value& val, Function function, bool bounded) {
    const Outcome<double> x = detail::real_outcome(val);
    if (!x) return x.why();
    if (bounded && outside_unit(*x)) return NoResult::outside_domain;
    return Value(function(*x) / radians_per_degree);
}

// The same, straight from a real operand: nothing wrapped on the way.
template <class Function>
std::optional<Value> in_degrees(const Value& val, Function function, bool bounded) {
    if (const double* x = std::get_if<double>(&val)) {
        if (bounded && outside_unit(*x)) return std::nullopt;
        return detail::real_result(function(*x) / radians_per_degree);
    }
    return inverse_outcome(val, function, bounded).take();
}

constexpr auto arcsine = [](double x) { return std::asin(x); };
constexpr auto arccosine = [](double x) { return std::acos(x); };
constexpr auto arctangent = [](double x) { return std::atan(x); };

}  // namespace

Outcome<Value> detail::asin_outcome(const Value& val) { return inverse_outcome(val, arcsine, true); }
Outcome<Value> detail::acos_outcome(const Value& val) { return inverse_outcome(val, arccosine, true); }
Outcome<Value> detail::atan_outcome(const Value& val) { return inverse_outcome(val, arctangent, false); }

std::optional<Value> asin(const Value& val) { return in_degrees(val, arcsine, true); }

std::optional<Value> acos(const Value& val) { return in_degrees(val, arccosine, true); }

std::optional<Value> atan(const Value& val) { return in_degrees(val, arctangent, false); }

}  // namespace math_lib
