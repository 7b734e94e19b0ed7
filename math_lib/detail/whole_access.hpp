#pragma once
// The GMP value inside a Whole, for the library's own operations that GMP does best (factorial,
// parity, conversion of an integral real). Kept out of Whole's public face: a caller handing in a
// GMP value could break the whole-number bound.

#include <optional>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

struct WholeAccess {
    [[nodiscard]] static const __mpz_struct* raw(const Whole& w) noexcept { return w.z_; }
    // Takes ownership of z; no result (and z is cleared) beyond the bound.
    [[nodiscard]] static std::optional<Whole> adopt(mpz_t z) noexcept { return Whole::adopt(z); }
};

}  // namespace math_lib::detail
