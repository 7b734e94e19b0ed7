#pragma once
// Clinger's fast path: a decimal whose digits and power of ten are both exact reals is rounded
// once, by one multiplication or division of the two. The library's conversion takes it first
// (real_numeral.cpp); the stddev tool's readers, which gather digits in forms of their own, call
// it inline from their loops.

#include <array>
#include <cstddef>
#include <cstdint>

#include "math_lib/detail/binary64.hpp"

namespace math_lib::detail {

// 10^n is an exact real up to here: 5^22 is below 2^53.
inline constexpr std::int64_t largest_exact_power_of_ten = 22;

inline constexpr std::array<double, largest_exact_power_of_ten + 1> exact_powers_of_ten = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to here every integer is an exact real.
inline constexpr std::uint64_t exact_integer_limit = std::uint64_t{1} << 53;

// digits / 10^places, correctly rounded, for `digits` that is an exact real (its odd part below
// 2^53) and `places` of 0 to 22.
[[gnu::always_inline]] inline double exact_decimal_quotient(std::uint64_t digits,
                                                            std::size_t places) noexcept {
    return static_cast<double>(digits) / exact_powers_of_ten[places];
}

// digits x 10^places, correctly rounded, on the same terms.
[[gnu::always_inline]] inline double exact_decimal_product(std::uint64_t digits,
                                                           std::size_t places) noexcept {
    return static_cast<double>(digits) * exact_powers_of_ten[places];
}

// Whether digits x 10^exponent takes the fast path as it stands.
[[gnu::always_inline]] inline bool is_exact_decimal(std::uint64_t digits, std::int64_t exponent) noexcept {
    return digits <= exact_integer_limit && exponent >= -largest_exact_power_of_ten &&
           exponent <= largest_exact_power_of_ten;
}

// digits x 10^exponent, correctly rounded, where is_exact_decimal(digits, exponent).
[[gnu::always_inline]] inline double real_of_exact_decimal(std::uint64_t digits,
                                                           std::int64_t exponent) noexcept {
    return exponent < 0 ? exact_decimal_quotient(digits, static_cast<std::size_t>(-exponent))
                        : exact_decimal_product(digits, static_cast<std::size_t>(exponent));
}

}  // namespace math_lib::detail
