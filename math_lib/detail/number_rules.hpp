#pragma once
// The arithmetic between Numbers that every operation builds on: exact for two whole numbers,
// IEEE 754 as soon as a real takes part. "No result" stands for a whole number beyond the bound or
// beyond the range of reals where a real is needed. The names are those of arithmetic on plain
// numbers (plus, times), kept apart from the operations on Values (summ, multiply).

#include <cmath>
#include <compare>
#include <optional>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/value.hpp"

namespace math_lib::detail::numbers {

// A rule of two Numbers, as the operations on Values take them.
using Rule = std::optional<Number> (*)(const Number&, const Number&) noexcept;

[[nodiscard]] std::optional<Number> plus(const Number& a, const Number& b) noexcept;
[[nodiscard]] std::optional<Number> minus(const Number& a, const Number& b) noexcept;
[[nodiscard]] std::optional<Number> times(const Number& a, const Number& b) noexcept;
// True division: always a real. A zero divisor follows IEEE 754 (the operations refuse it before).
[[nodiscard]] std::optional<double> real_quotient(const Number& a, const Number& b) noexcept;
// Exact whole power for two whole numbers with a non-negative exponent; otherwise the platform
// power function on the two reals, whose result may be infinite or NaN (callers judge it).
[[nodiscard]] std::optional<Number> raise(const Number& base, const Number& exponent) noexcept;
// raise(), but no result where finite operands give a real that is not finite: a zero base with a
// negative exponent, a negative base with a fractional one, or an overflow.
[[nodiscard]] std::optional<Number> raise_within_reals(const Number& base, const Number& exponent) noexcept;

// The one rule for a real result that leaves the reals: finite operands whose result is not finite
// (an overflow, or a power without a real value) give no result, while a NaN or an infinity among
// the operands flows through as IEEE 754 says.
[[nodiscard]] inline std::optional<double> within_reals(double r, bool operands_finite) noexcept {
    if (operands_finite && !std::isfinite(r)) return std::nullopt;
    return r;
}

// The platform power function where it has a real result: no result for a zero base with a
// negative exponent, a finite negative base with a finite non-integral exponent, or a finite pair
// whose power overflows. NaN and infinities follow the platform. Inline: an outlined function hands
// an optional real back through memory, read back wider than it was written, which stalls.
[[nodiscard]] inline std::optional<double> real_power(double base, double exponent) noexcept {
    if (base == 0.0 && exponent < 0.0) return std::nullopt;
    const bool finite_pair = std::isfinite(base) && std::isfinite(exponent);
    if (finite_pair && base < 0.0 && std::trunc(exponent) != exponent) return std::nullopt;
    return within_reals(std::pow(base, exponent), finite_pair);
}

// Exact comparison by value across the two kinds (whole 2 == real 2.0, 0 == -0.0).
[[nodiscard]] std::partial_ordering compare(const Number& a, const Number& b) noexcept;
[[nodiscard]] inline bool equal(const Number& a, const Number& b) noexcept { return compare(a, b) == 0; }
// A whole number is always finite.
[[nodiscard]] inline bool is_finite(const Number& x) noexcept {
    const double* d = std::get_if<double>(&x);
    return d == nullptr || std::isfinite(*d);
}
[[nodiscard]] inline bool is_zero(const Number& x) noexcept {
    if (const double* d = std::get_if<double>(&x)) return *d == 0.0;
    return std::get<Whole>(x).is_zero();
}

}  // namespace math_lib::detail::numbers
