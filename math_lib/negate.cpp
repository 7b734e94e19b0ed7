// negate: multiplication by the whole -1 under the library's own rules, written out so that it
// never rounds: a whole stays whole, a real and a NatExp's val change sign, other records give the
// real that multiply gives.

#include "math_lib/detail/kinds.hpp"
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

std::optional<Value> negate(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return detail::real_result(-*d);
    if (const Whole* w = std::get_if<Whole>(&val)) return Value(*(Whole() - *w));
    if (detail::is_text(val)) return std::nullopt;
    if (const NatExp* e = std::get_if<NatExp>(&val)) return Value(NatExp(negated(e->val), e->pwr));
    const std::optional<double> x = detail::real_of(val);
    if (!x) return std::nullopt;
    return detail::real_result(-*x);
}

}  // namespace math_lib
