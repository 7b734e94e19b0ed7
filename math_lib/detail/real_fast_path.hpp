#pragma once
// Two reals are by far the most frequent operands (stddev passes nothing else per number): they are
// handled inline, without leaving the caller; every other combination goes through the full order
// of checks. These are the definitions of summ, difference, multiply and divide that
// math_lib/operations.hpp declares.

#include <optional>
#include <utility>
#include <variant>

#include "math_lib/value.hpp"

namespace math_lib {

namespace detail {
std::optional<Value> summ_any(const Value& val1, const Value& val2);
std::optional<Value> difference_any(const Value& val1, const Value& val2);
std::optional<Value> multiply_any(const Value& val1, const Value& val2);
std::optional<Value> divide_any(const Value& val1, const Value& val2);

inline std::optional<Value> real_result(double x) noexcept { return std::optional<Value>(std::in_place, std::in_place_type<double>, x); }
}  // namespace detail

inline std::optional<Value> summ(const Value& val1, const Value& val2) {
    const double* x = std::get_if<double>(&val1);
    const double* y = std::get_if<double>(&val2);
    if (x && y) return detail::real_result(*x + *y);
    return detail::summ_any(val1, val2);
}

inline std::optional<Value> difference(const Value& val1, const Value& val2) {
    const double* x = std::get_if<double>(&val1);
    const double* y = std::get_if<double>(&val2);
    if (x && y) return detail::real_result(*x - *y);
    return detail::difference_any(val1, val2);
}

inline std::optional<Value> multiply(const Value& val1, const Value& val2) {
    const double* x = std::get_if<double>(&val1);
    const double* y = std::get_if<double>(&val2);
    if (x && y) return detail::real_result(*x * *y);
    return detail::multiply_any(val1, val2);
}

inline std::optional<Value> divide(const Value& val1, const Value& val2) {
    const double* x = std::get_if<double>(&val1);
    const double* y = std::get_if<double>(&val2);
    if (x && y && *y != 0.0) return detail::real_result(*x / *y);
    return detail::divide_any(val1, val2);
}

}  // namespace math_lib
