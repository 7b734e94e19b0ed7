// exp and ln: the platform's exp and log of the real. A finite operand whose exponential passes the
// largest real gives no result, as a power does that leaves the reals; infinities and NaN follow
// IEEE 754 (exp(-inf) is 0.0, ln(inf) is inf).

#include <cmath>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using detail::Outcome;

Outcome<double> real_exp(double x) noexcept {
    const double r = std::exp(x);
    if (!detail::numbers::within_reals(r, std::isfinite(x))) return NoResult::beyond_reals;
    return r;
}

// The natural logarithm has a real value only above 0 (-0.0 and -inf included below); a NaN
// flows through as NaN.
Outcome<double> real_ln(double x) noexcept {
    if (x <= 0.0) return NoResult::outside_domain;
    return std::log(x);
}

template <Outcome<double> (*Function)(double) noexcept>
Outcome<Value> function_outcome(const Value& val) {
    const Outcome<double> x = detail::real_outcome(val);
    if (!x) return x.why();
    const Outcome<double> r = Function(*x);
    if (!r) return r.why();
    return Value(*r);
}

template <Outcome<double> (*Function)(double) noexcept>
std::optional<Value> function_result(const Value& val) {
    if (const double* x = std::get_if<double>(&val)) {
        const Outcome<double> r = Function(*x);
        if (!r) return std::nullopt;
        return detail::real_result(*r);
    }
    return function_outcome<Function>(val).take();
}

}  // namespace

Outcome<Value> detail::exp_outcome(const Value& val) { return function_outcome<real_exp>(val); }
Outcome<Value> detail::ln_outcome(const Value& val) { return function_outcome<real_ln>(val); }

std::optional<Value> exp(const Value& val) { return function_result<real_exp>(val); }

std::optional<Value> ln(const Value& val) { return function_result<real_ln>(val); }

}  // namespace math_lib
