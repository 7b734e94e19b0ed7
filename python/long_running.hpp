#pragma once
// Which calls take long enough that other threads should run meanwhile, and running them so.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <type_traits>
#include <variant>

#include "math_lib/operations.hpp"

namespace math_lib_python {

// Whole numbers of more bits than this, and texts of more bytes, take long enough to compute on
// or to write that other threads should run meanwhile; smaller ones take less time than releasing
// and taking back the GIL.
constexpr std::size_t long_bits = 4096;
constexpr std::size_t long_text = 4096;

inline bool is_long(const math_lib::Whole& w) { return !w.to_int64() && w.bit_length() > long_bits; }
inline bool is_long(const math_lib::Number& n) {
    const auto* w = std::get_if<math_lib::Whole>(&n);
    return w != nullptr && is_long(*w);
}

inline bool is_long(const math_lib::Value& v) {
    return std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, math_lib::Whole>)
                return is_long(x);
            else if constexpr (std::is_same_v<T, double>)
                return false;
            else if constexpr (std::is_same_v<T, math_lib::Text>)
                return x.text.size() > long_text;
            else if constexpr (std::is_same_v<T, math_lib::Logarithm>)
                return is_long(x.val) || is_long(x.base) || is_long(x.pwr);
            else
                return is_long(x.val) || is_long(x.pwr);
        },
        v);
}

// A power of a record can build a large whole from small fields (NatExp(2, 1) to the 10**6), as
// can a factorial of a few digits.
inline bool is_record(const math_lib::Value& v) {
    return math_lib::is_nat_exp(v) || math_lib::is_root(v) || math_lib::is_logarithm(v);
}
inline bool long_factorial(const math_lib::Value& v) {
    const auto* w = std::get_if<math_lib::Whole>(&v);
    return w != nullptr && w->sign() > 0 && (!w->to_int64() || *w->to_int64() > 1000);
}

// Runs f, without the GIL when `long_running`.
template <class F>
auto run(bool long_running, F&& f) {
    if (!long_running) return f();
    const pybind11::gil_scoped_release unlocked;
    return f();
}

}  // namespace math_lib_python
