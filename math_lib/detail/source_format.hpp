#pragma once
// Where the arithmetic hands operands in source format (NatExp, Root, Logarithm) over to the rules
// that keep them as written where they can.

#include <optional>

#include "math_lib/value.hpp"

namespace math_lib::detail {

// val1 or val2 is a record and val1 is not text.
[[nodiscard]] std::optional<Value> summ_with_record(const Value& val1, const Value& val2);
[[nodiscard]] std::optional<Value> difference_with_record(const Value& val1, const Value& val2);
[[nodiscard]] std::optional<Value> multiply_with_record(const Value& val1, const Value& val2);
// val1 or val2 is a record, val1 is not text, and val2 is a Number or a record whose numerical
// value exists and is not zero.
[[nodiscard]] std::optional<Value> divide_with_record(const Value& val1, const Value& val2);
// base is a record; k is the real exponent.
[[nodiscard]] std::optional<Value> power_of_record(const Value& base, double k);

}  // namespace math_lib::detail
