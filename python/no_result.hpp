#pragma once
// math_lib.Operation and math_lib.NoResult, Python enums of the library's, and
// math_lib.NoResultError, which the records' operators raise where an operation gives no result.

#include <pybind11/pybind11.h>

#include "math_lib/no_result.hpp"

namespace math_lib_python {

// The library's Operation of a math_lib.Operation (or of the int value of one); TypeError or
// ValueError for anything else.
[[nodiscard]] math_lib::Operation operation_of(pybind11::handle op);

// Raises math_lib.NoResultError (its ZeroDivisionError kind for a zero divisor and 0 to a negative
// power) with the reason
// that `op` gives no result for these operands.
[[noreturn]] void raise_no_result(math_lib::Operation op, const math_lib::Value& val1,
                                  const math_lib::Value& val2 = math_lib::Value());

// The reason as a math_lib.NoResult.
[[nodiscard]] pybind11::object to_python(math_lib::NoResult why);

}  // namespace math_lib_python
