#pragma once
// Each operation's order of checks, giving its result or the reason of the rule that refused it.
// The public operations hand on the result (a shortcut of theirs for frequent operands gives the
// same one); why_no_result hands on the reason. Not installed.

#include "math_lib/detail/outcome.hpp"
#include "math_lib/value.hpp"

namespace math_lib::detail {

[[nodiscard]] Outcome<Value> summ_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> difference_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> multiply_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> divide_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> power_outcome(const Value& base, const Value& pwr);
[[nodiscard]] Outcome<Value> root_outcome(const Value& base, const Value& pwr);
[[nodiscard]] Outcome<Value> negate_outcome(const Value& val);
[[nodiscard]] Outcome<Value> factorial_outcome(const Value& base);
[[nodiscard]] Outcome<Value> sin_outcome(const Value& val);
[[nodiscard]] Outcome<Value> cos_outcome(const Value& val);
[[nodiscard]] Outcome<Value> exact_power_outcome(const Value& base, const Value& pwr);
[[nodiscard]] Outcome<Value> quotient_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> remainder_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> gcd_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> lcm_outcome(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> abs_outcome(const Value& val);
[[nodiscard]] Outcome<Value> tan_outcome(const Value& val);
[[nodiscard]] Outcome<Value> asin_outcome(const Value& val);
[[nodiscard]] Outcome<Value> acos_outcome(const Value& val);
[[nodiscard]] Outcome<Value> atan_outcome(const Value& val);
[[nodiscard]] Outcome<Value> exp_outcome(const Value& val);
[[nodiscard]] Outcome<Value> ln_outcome(const Value& val);

}  // namespace math_lib::detail
