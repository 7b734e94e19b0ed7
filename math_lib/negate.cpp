// negate: multiplication by the whole -1 under the library's own rules, written out so that it
// never rounds: a whole stays whole, a real and a NatExp's val change sign, other records give the
// real that multiply gives.

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// -x of a Number: exact for a whole (whose magnitude, and so its bound, is kept), and the sign
// flipped for a real, as -1 x x does.
Number negated(const Number& n) {
    if (const double* d = std::get_if<double>(&n)) return -*d;
    return *(Whole() - std::get<Whole>(n));
}

}  // namespace

namespace detail {

Outcome<Value> negate_outcome(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return Value(-*d);
    if (const Whole* w = std::get_if<Whole>(&val)) return Value(*(Whole() - *w));
    if (is_text(val)) return NoResult::text_operand;
    if (const NatExp* e = std::get_if<NatExp>(&val)) return Value(NatExp(negated(e->val), e->pwr));
    const Outcome<double> x = real_outcome(val);
    if (!x) return x.why();  // a record without a real value
    return Value(-*x);
}

}  // namespace detail

std::optional<Value> negate(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return detail::real_result(-*d);
    return detail::negate_outcome(val).take();
}

}  // namespace math_lib
