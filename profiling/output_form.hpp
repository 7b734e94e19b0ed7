#pragma once
// How the tool writes a real: the shortest digits that read back to it, as the library shows reals.

#include <cstddef>

#include "math_lib/detail/real_text.hpp"

namespace stddev {

inline constexpr std::size_t max_output_form = math_lib::detail::max_real_text;

using math_lib::detail::format_real;

}  // namespace stddev
