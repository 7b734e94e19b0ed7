#pragma once
// Where the arithmetic hands operands in source format (NatExp, Root, Logarithm) over to the rules
// that keep them as written where they can.

#include <optional>

#include "math_lib/detail/outcome.hpp"
#include "math_lib/value.hpp"

namespace math_lib::detail {

// Each gives its result or the reason of the rule that refused it.
// val1 or val2 is a record and neither is text.
[[nodiscard]] Outcome<Value> summ_with_record(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> difference_with_record(const Value& val1, const Value& val2);
[[nodiscard]] Outcome<Value> multiply_with_record(const Value& val1, const Value& val2);
// val1 or val2 is a record, val1 is not text, and val2 is a Number or a record whose numerical
// value exists and is not zero.
[[nodiscard]] Outcome<Value> divide_with_record(const Value& val1, const Value& val2);
// base is a record; k is the real exponent.
[[nodiscard]] Outcome<Value> power_of_record(const Value& base, double k);

}  // namespace math_lib::detail
