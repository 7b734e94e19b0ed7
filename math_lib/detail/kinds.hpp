#pragma once
// Sorting Values by kind, shared by the operations.

#include <optional>

#include "math_lib/detail/binary64.hpp"
#include "math_lib/detail/outcome.hpp"
#include "math_lib/value.hpp"

namespace math_lib::detail {

[[nodiscard]] inline bool is_text(const Value& v) noexcept { return std::holds_alternative<Text>(v); }
[[nodiscard]] inline bool is_record(const Value& v) noexcept {
    return is_nat_exp(v) || is_root(v) || is_logarithm(v);
}

// The Number held by a Value that is_numerical.
[[nodiscard]] inline Number to_number(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    return std::get<Whole>(v);
}

[[nodiscard]] inline Value to_value(Number n) {
    if (const double* d = std::get_if<double>(&n)) return *d;
    return std::move(std::get<Whole>(n));
}

// A real result built in place: no Value to build and then move.
[[nodiscard]] inline std::optional<Value> real_result(double x) noexcept {
    return std::optional<Value>(std::in_place, std::in_place_type<double>, x);
}

// A value as a real, the one way: a real unchanged, a whole number to the nearest real, a record
// by its numerical value; no result for text, a whole number beyond the range of reals, or a
// record without a real value.
[[nodiscard]] inline std::optional<double> real_of(const Number& x) noexcept {
    if (const double* d = std::get_if<double>(&x)) return *d;
    return std::get<Whole>(x).to_real();
}
[[nodiscard]] inline std::optional<double> real_of(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const Whole* w = std::get_if<Whole>(&v)) return w->to_real();
    if (const NatExp* e = std::get_if<NatExp>(&v)) return e->numerical();
    if (const Root* r = std::get_if<Root>(&v)) return r->numerical();
    if (const Logarithm* l = std::get_if<Logarithm>(&v)) return l->numerical();
    return std::nullopt;
}

// A record's numerical value, or why it has none (numerical.cpp); numerical() is its result.
[[nodiscard]] Outcome<double> numerical_outcome(const NatExp& e);
[[nodiscard]] Outcome<double> numerical_outcome(const Root& r);
[[nodiscard]] Outcome<double> numerical_outcome(const Logarithm& l);

// real_of(v), and why there is none: text is not a number, a whole number may be too large for a
// real, and a record says why it has no value.
[[nodiscard]] inline Outcome<double> real_outcome(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const Whole* w = std::get_if<Whole>(&v)) {
        if (const std::optional<double> r = w->to_real()) return *r;
        return NoResult::beyond_reals;
    }
    if (const NatExp* e = std::get_if<NatExp>(&v)) return numerical_outcome(*e);
    if (const Root* r = std::get_if<Root>(&v)) return numerical_outcome(*r);
    if (const Logarithm* l = std::get_if<Logarithm>(&v)) return numerical_outcome(*l);
    return NoResult::text_operand;
}

}  // namespace math_lib::detail
