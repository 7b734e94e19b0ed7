#pragma once
// math_lib.NotationError, a ValueError with the library's message and where the fault lies.

#include <string_view>

#include "math_lib/notation_error.hpp"

namespace math_lib_python {

// Raises NotationError for `e`, thrown on reading `text`: its offset counted in the characters of
// the str that `text` came from.
[[noreturn]] void raise_notation_error(const math_lib::notation_error& e, std::string_view text);

}  // namespace math_lib_python
