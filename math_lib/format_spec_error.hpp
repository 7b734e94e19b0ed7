// SPDX-License-Identifier: MIT
#pragma once
// The error format throws: a format specification that the value's kind does not take.

#include <stdexcept>

#include "math_lib/api.hpp"

namespace math_lib {

// what() gives the reason, in the words Python uses for the same specification, with the kind of
// value named as the library names it:
//   Unknown format code 'x' for a real
//   Precision not allowed in integer format specifier
// Exported whole, so that a program catches the type the library throws.
class MATH_LIB_API format_spec_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace math_lib
