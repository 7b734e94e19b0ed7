#pragma once
// Reals and whole numbers written under a format specification, before they are laid out.

#include "math_lib/detail/format_layout.hpp"
#include "math_lib/detail/format_spec.hpp"
#include "math_lib/whole.hpp"

namespace math_lib::detail {

// The real under `spec`, as Python writes a float: the types e, E, f, F, g, G, % and none, with
// the real's exact value correctly rounded (ties to even) to the precision. Any other type is
// refused as unknown for `kind` (a real, or the record whose numerical value it is).
[[nodiscard]] NumberText real_number_text(double x, const FormatSpec& spec, FormatKind kind);

// The whole number under `spec`, as Python writes an int: b, o, x, X, d and none exactly, the
// real types through the nearest real (refused when there is none).
[[nodiscard]] NumberText whole_number_text(const Whole& w, const FormatSpec& spec);

}  // namespace math_lib::detail
