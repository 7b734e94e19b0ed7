// quotient and remainder: floor division as Python's // and %. Two wholes divide exactly; with a
// real or a record on either side both operands are reals and the steps are CPython's for floats,
// each one exact or rounded once (fmod is exact), so the bits are the same on every build.

#include <cmath>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using detail::Outcome;

// The remainder of a / b with the divisor's sign: fmod's, moved into b's side when the signs
// differ; a zero one takes b's sign too (fmod's sign of zero varies across C libraries). b is not
// zero; a NaN stays NaN.
double real_remainder(double a, double b) noexcept {
    const double mod = std::fmod(a, b);
    if (mod == 0.0) return std::copysign(0.0, b);
    if ((b < 0.0) != (mod < 0.0)) return mod + b;
    return mod;
}

// floor(a / b) as CPython computes it: (a - fmod) / b is within a rounding of a whole number,
// taken down by one where the remainder moves to b's side, then snapped to the nearest whole
// number; a zero quotient has the sign of a / b.
double real_quotient(double a, double b) noexcept {
    const double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    if (mod != 0.0 && (b < 0.0) != (mod < 0.0)) div -= 1.0;
    if (div == 0.0) return std::copysign(0.0, a / b);
    double floor_div = std::floor(div);
    if (div - floor_div > 0.5) floor_div += 1.0;
    return floor_div;
}

// A divisor that is zero, or that has no real value: the first refusal of floor division.
std::optional<NoResult> divisor_refusal(const Value& val2) {
    if (detail::is_text(val2)) return NoResult::text_operand;
    if (const Whole* w = std::get_if<Whole>(&val2)) {
        if (w->is_zero()) return NoResult::division_by_zero;
        return std::nullopt;
    }
    const Outcome<double> divisor = detail::real_outcome(val2);
    if (!divisor) {
        if (detail::is_record(val2)) return divisor.why();  // a record without a value
        return std::nullopt;
    }
    if (*divisor == 0.0) return NoResult::division_by_zero;
    return std::nullopt;
}

// The order of checks of quotient and remainder, as divide's: the divisor first, then the
// dividend, then exact wholes or the steps on reals.
template <Whole (*WholeRule)(const Whole&, const Whole&) noexcept,
          double (*RealRule)(double, double) noexcept>
Outcome<Value> floor_division(const Value& val1, const Value& val2) {
    if (const std::optional<NoResult> why = divisor_refusal(val2)) return *why;
    if (detail::is_text(val1)) return NoResult::text_operand;
    const Whole* a = std::get_if<Whole>(&val1);
    const Whole* b = std::get_if<Whole>(&val2);
    if (a != nullptr && b != nullptr) return Value(WholeRule(*a, *b));
    const Outcome<double> x = detail::real_outcome(val1);
    if (!x) return x.why();
    const Outcome<double> y = detail::real_outcome(val2);
    if (!y) return y.why();  // a whole divisor beyond the reals
    return Value(RealRule(*x, *y));
}

// Two reals, the divisor not zero: straight to the steps.
template <double (*RealRule)(double, double) noexcept, Outcome<Value> (*InOrder)(const Value&, const Value&)>
std::optional<Value> floor_division_result(const Value& val1, const Value& val2) {
    const double* x = std::get_if<double>(&val1);
    const double* y = std::get_if<double>(&val2);
    if (x != nullptr && y != nullptr && *y != 0.0) return detail::real_result(RealRule(*x, *y));
    return InOrder(val1, val2).take();
}

}  // namespace

namespace detail {

Outcome<Value> quotient_outcome(const Value& val1, const Value& val2) {
    return floor_division<floor_quotient, real_quotient>(val1, val2);
}

Outcome<Value> remainder_outcome(const Value& val1, const Value& val2) {
    return floor_division<floor_remainder, real_remainder>(val1, val2);
}

}  // namespace detail

std::optional<Value> quotient(const Value& val1, const Value& val2) {
    return floor_division_result<real_quotient, detail::quotient_outcome>(val1, val2);
}

std::optional<Value> remainder(const Value& val1, const Value& val2) {
    return floor_division_result<real_remainder, detail::remainder_outcome>(val1, val2);
}

}  // namespace math_lib
