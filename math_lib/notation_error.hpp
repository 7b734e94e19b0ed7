// SPDX-License-Identifier: MIT
#pragma once
// The one error the library throws: a text handed to a notation reader is not that notation.

#include <stdexcept>

#include "math_lib/api.hpp"

namespace math_lib {

// what() names the notation, shows the text quoted (characters that are not printable escaped) and
// says what is wrong with it:
//   exponent notation '1.5e3': not a whole number: '1.5'
// Exported whole, so that a program catches the type the library throws.
class MATH_LIB_API notation_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace math_lib
