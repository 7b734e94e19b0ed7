// SPDX-License-Identifier: MIT
#pragma once
// The one error the library throws: a text handed to a notation reader is not that notation.

#include <cstddef>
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

    // The byte offset, in the text the reader was handed, of what the message is about: the first
    // character that is not part of a whole number ("1.5e3": 1, the "."), where a missing piece
    // or separator should have been (the end of "1e": 2), the second "(" of "3log(2)(8)" (7), or
    // the byte that is not UTF-8. 0 for an error the library did not throw, and for a copy made by
    // catching by value: catch by reference. (The offset is carried outside this class's layout,
    // which programs built against earlier versions of the library know.)
    [[nodiscard]] std::size_t offset() const noexcept;
};

}  // namespace math_lib
