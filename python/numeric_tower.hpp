#pragma once
// Operands as Python's numeric tower offers them beyond int, float and their subclasses: a
// decimal.Decimal as the NatExp of its digits and exponent, numpy's floats as reals; and the kinds
// refused with a reason that says how to pass them (a Fraction, an array, numpy.longdouble).

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "math_lib/value.hpp"

namespace math_lib_python {

// The reason a kind of operand is refused and how to pass it instead, for the kinds that have
// one; none for every other object. `as_number`: for a Number, a record's field.
[[nodiscard]] std::optional<std::string> refusal_reason(pybind11::handle src, bool as_number = false);

// A Decimal or a numpy float as a value: true with `out` set, false for any other object.
[[nodiscard]] bool load_from_tower(pybind11::handle src, math_lib::Value& out);
// A numpy float as a Number (a record's field): a Decimal is no Number, as NatExp(Decimal) would
// have to round.
[[nodiscard]] bool load_from_tower(pybind11::handle src, math_lib::Number& out);

}  // namespace math_lib_python
