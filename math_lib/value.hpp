// SPDX-License-Identifier: MIT
#pragma once
// The kinds of value the library computes with.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "math_lib/api.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

// A plain number: a whole number or an IEEE 754 binary64 real. The alternative tells the kind, so
// the whole 4 and the real 4.0 are different Numbers: == on the variant compares kinds first, and
// numbers_equal compares by value.
using Number = std::variant<Whole, double>;

// Equal by value across the two kinds, exactly: the whole 2 equals the real 2.0, 0 equals -0.0,
// the whole 2^53 + 1 does not equal the real 2^53, and NaN equals nothing, not even itself.
[[nodiscard]] MATH_LIB_API bool numbers_equal(const Number& a, const Number& b) noexcept;

// value * 10^pwr, kept as written. NatExp() stands for 1e1.
struct MATH_LIB_API NatExp {
    Number val = Whole(1);
    Number pwr = Whole(1);

    NatExp() = default;
    explicit NatExp(Number v, Number p = Whole(1)) : val(std::move(v)), pwr(std::move(p)) {}

    // The value as a real: real(val * 10^pwr) under the Number rules; no result when that (or, for
    // a real field, the power of ten) lies beyond the range of reals.
    [[nodiscard]] std::optional<double> numerical() const;
    [[nodiscard]] friend bool operator==(const NatExp&, const NatExp&) = default;
};

// The pwr-th root of val, kept as written. Root() stands for the first root of 1.
struct MATH_LIB_API Root {
    Number val = Whole(1);
    Number pwr = Whole(1);

    Root() = default;
    explicit Root(Number v, Number p = Whole(1)) : val(std::move(v)), pwr(std::move(p)) {}

    // val ^ (1 / pwr) with the platform power function; no result for the degree 0, the root of 0
    // with a negative degree, an even root of a negative value, or a value beyond the reals.
    [[nodiscard]] std::optional<double> numerical() const;
    [[nodiscard]] friend bool operator==(const Root&, const Root&) = default;
};

// pwr * log to the base `base` of val, kept as written. Logarithm() stands for 1 * log2(1).
struct MATH_LIB_API Logarithm {
    Number val = Whole(1);
    Number base = Whole(2);
    Number pwr = Whole(1);

    Logarithm() = default;
    explicit Logarithm(Number v, Number b = Whole(2), Number p = Whole(1))
        : val(std::move(v)), base(std::move(b)), pwr(std::move(p)) {}

    // pwr * (ln val / ln base); no result for a val or base that is zero or negative, or base 1.
    [[nodiscard]] std::optional<double> numerical() const;
    [[nodiscard]] friend bool operator==(const Logarithm&, const Logarithm&) = default;
};

// Text handed in where a number was expected; every operation refuses it.
struct Text {
    std::string text;
    [[nodiscard]] friend bool operator==(const Text&, const Text&) = default;
};

// What every operation takes and gives. Records are built once and never changed by the library:
// results share nothing with operands.
using Value = std::variant<Whole, double, Text, NatExp, Root, Logarithm>;

// The kind predicates. There is none for text: the operations test for it themselves.
[[nodiscard]] MATH_LIB_API bool is_numerical(const Value& v) noexcept;  // a whole or real Number
[[nodiscard]] MATH_LIB_API bool is_nat_exp(const Value& v) noexcept;
[[nodiscard]] MATH_LIB_API bool is_root(const Value& v) noexcept;
[[nodiscard]] MATH_LIB_API bool is_logarithm(const Value& v) noexcept;

// A hash consistent with == on Values (the kind, then the fields, compared as == compares them:
// 0.0 and -0.0 hash alike). std::hash uses it, so that Values fill a std::unordered_set.
[[nodiscard]] MATH_LIB_API std::size_t hash_value(const Value& v) noexcept;

}  // namespace math_lib

template <>
struct std::hash<math_lib::Value> {
    [[nodiscard]] std::size_t operator()(const math_lib::Value& v) const noexcept {
        return math_lib::hash_value(v);
    }
};
