#pragma once
// How the library throws notation_error: with the offset that notation_error::offset() gives.

#include <cstddef>
#include <string>

namespace math_lib::detail {

[[noreturn]] void throw_notation_error(const std::string& message, std::size_t offset);

}  // namespace math_lib::detail
