// SPDX-License-Identifier: MIT
#pragma once
// Why an operation gives no result, for a program that tells its user (operations.hpp, "Reasons").

#include <optional>
#include <string_view>

#include "math_lib/api.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

// The operations that can give no result.
enum class Operation : unsigned char {
    summ,
    difference,
    multiply,
    divide,
    power,
    root,
    negate,
    factorial,
    sin,
    cos,
    // Added later: each entry keeps its value, as programs built on the library hold them.
    exact_power,
    quotient,
    remainder,
    gcd,
    lcm,
    abs,
    tan,
    asin,
    acos,
    atan,
    exp,
    ln
};

// What kept an operation from its result; describe() words each one.
enum class NoResult : unsigned char {
    text_operand,  // an operand is text
    division_by_zero,  // a zero divisor, 0 or a record whose value is zero
    zero_to_negative_power,  // 0 to a negative power
    negative_to_fraction,  // a negative base to a power that is not whole
    no_real_root,  // a root of a negative number that has no real value
    zero_degree,  // a root of degree 0
    root_to_power_zero,  // a Root to the power 0, whose degree would be p / 0
    beyond_whole_bound,  // a whole number beyond max_whole_bits
    beyond_reals,  // a real beyond the largest one, or a whole number too large to become a real
    factorial_domain,  // the factorial of anything but a whole number >= 0
    no_logarithm,  // a Logarithm of a value <= 0, or to a base <= 0 or 1
    logarithms_differ,  // the sum or difference of Logarithms of different values or bases
    roots_without_value,  // the product of two Roots that both lack a real value
    // Added later: each entry keeps its value, as programs built on the library hold them.
    not_whole,  // gcd or lcm of anything but two whole numbers
    outside_domain,  // asin or acos beyond [-1, 1], ln of a number <= 0
};

// Why `op` gives no result for these operands, or none when it gives a result. The binary
// operations take both operands; negate, factorial, abs and the functions (sin to ln) take `val1`
// alone and ignore `val2`. The operation itself decides whether there is a result; this only says
// which of its reasons held.
[[nodiscard]] MATH_LIB_API std::optional<NoResult> why_no_result(Operation op, const Value& val1,
                                                                 const Value& val2 = Value());

// The reason in words for a person, lower case and without a full stop: "division by zero".
[[nodiscard]] MATH_LIB_API std::string_view describe(NoResult why) noexcept;

}  // namespace math_lib
