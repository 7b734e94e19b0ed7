// abs: the magnitude under the rules of negate, so that the two keep a value's kind alike: a whole
// stays whole, a real and a NatExp's val lose their sign, other records give the real magnitude
// of their numerical value.

#include <cmath>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// |w|, exact (the bound holds magnitudes, so it holds this one).
Whole magnitude(const Whole& w) { return w.sign() < 0 ? *(Whole() - w) : w; }

Number magnitude(const Number& n) {
    if (const double* d = std::get_if<double>(&n)) return std::fabs(*d);
    return magnitude(std::get<Whole>(n));
}

}  // namespace

namespace detail {

Outcome<Value> abs_outcome(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return Value(std::fabs(*d));
    if (const Whole* w = std::get_if<Whole>(&val)) return Value(magnitude(*w));
    if (is_text(val)) return NoResult::text_operand;
    if (const NatExp* n = std::get_if<NatExp>(&val)) return Value(NatExp(magnitude(n->val), n->pwr));
    const Outcome<double> x = real_outcome(val);
    if (!x) return x.why();  // a record without a real value
    return Value(std::fabs(*x));
}

}  // namespace detail

std::optional<Value> abs(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return detail::real_result(std::fabs(*d));
    return detail::abs_outcome(val).take();
}

}  // namespace math_lib
