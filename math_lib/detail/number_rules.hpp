#pragma once
// The arithmetic between Numbers that every operation builds on: exact for two whole numbers,
// IEEE 754 as soon as a real takes part. "No result" stands for a whole number beyond the bound or
// beyond the range of reals where a real is needed, and says which. The names are those of
// arithmetic on plain numbers (plus, times), kept apart from the operations on Values (summ,
// multiply).

#include <cmath>
#include <compare>
#include <optional>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/outcome.hpp"
#include "math_lib/value.hpp"

namespace math_lib::detail::numbers {

// A rule of two Numbers, as the operations on Values take them.
using Rule = Outcome<Number> (*)(const Number&, const Number&) noexcept;

// Each refuses a whole result beyond the bound (beyond_whole_bound), and a whole operand too large
// for the real it must become when a real takes part (beyond_reals).
[[nodiscard]] Outcome<Number> plus(const Number& a, const Number& b) noexcept;
[[nodiscard]] Outcome<Number> minus(const Number& a, const Number& b) noexcept;
[[nodiscard]] Outcome<Number> times(const Number& a, const Number& b) noexcept;
// True division: always a real. A zero divisor follows IEEE 754 (the operations refuse it before).
[[nodiscard]] Outcome<double> real_quotient(const Number& a, const Number& b) noexcept;
// Exact whole power for two whole numbers with a non-negative exponent; otherwise the platform
// power function on the two reals, whose result may be infinite or NaN (callers judge it).
[[nodiscard]] Outcome<Number> raise(const Number& base, const Number& exponent) noexcept;
// raise(), but no result where finite operands give a real that is not finite: a zero base with a
// negative exponent, a negative base with a fractional one, or an overflow.
[[nodiscard]] Outcome<Number> raise_within_reals(const Number& base, const Number& exponent) noexcept;

// Why the power of two finite reals is not a finite real, once it is known not to be one: the
// division by zero of 0 to a negative power, the missing real value of a negative number to a
// fractional power, or else an overflow.
[[nodiscard]] inline NoResult why_power_leaves_reals(double base, double exponent) noexcept {
    if (base == 0.0 && exponent < 0.0) return NoResult::zero_to_negative_power;
    if (base < 0.0 && std::trunc(exponent) != exponent) return NoResult::negative_to_fraction;
    return NoResult::beyond_reals;
}

// The one rule for a real result that leaves the reals: finite operands whose result is not finite
// (an overflow, or a power without a real value) give no result, while a NaN or an infinity among
// the operands flows through as IEEE 754 says.
[[nodiscard]] inline bool within_reals(double r, bool operands_finite) noexcept {
    return !operands_finite || std::isfinite(r);
}

// The platform power function where it has a real result: no result for a zero base with a
// negative exponent, a finite negative base with a finite non-integral exponent, or a finite pair
// whose power overflows. NaN and infinities follow the platform. Inline: an outlined function hands
// its outcome back through memory, read back wider than it was written, which stalls; inlined, an
// operation that drops the reason computes none.
[[nodiscard]] inline Outcome<double> real_power(double base, double exponent) noexcept {
    if (base == 0.0 && exponent < 0.0) return NoResult::zero_to_negative_power;
    const bool finite_pair = std::isfinite(base) && std::isfinite(exponent);
    if (finite_pair && base < 0.0 && std::trunc(exponent) != exponent) return NoResult::negative_to_fraction;
    const double r = std::pow(base, exponent);
    if (!within_reals(r, finite_pair)) return NoResult::beyond_reals;
    return r;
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
