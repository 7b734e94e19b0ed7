#include "math_lib/detail/number_rules.hpp"

#include <cmath>

#include "math_lib/detail/whole_operations.hpp"

namespace math_lib::detail::numbers {

namespace {

// A whole operand as the real it must become; one too large for a real has none.
Outcome<double> as_real(const Number& x) noexcept {
    if (const std::optional<double> r = real_of(x)) return *r;
    return NoResult::beyond_reals;
}

// Applies a whole-number operation when both are whole, else the real one on the two reals.
template <class WholeOp, class RealOp>
Outcome<Number> whole_or_real(const Number& a, const Number& b, WholeOp whole_op, RealOp real_op) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) {
        std::optional<Whole> r = whole_op(*wa, *wb);
        if (!r) return NoResult::beyond_whole_bound;
        return Number(std::move(*r));
    }
    const Outcome<double> x = as_real(a);
    if (!x) return x.why();
    const Outcome<double> y = as_real(b);
    if (!y) return y.why();
    return Number(real_op(*x, *y));
}

}  // namespace

Outcome<Number> plus(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x + y; }, [](double x, double y) { return x + y; });
}

Outcome<Number> minus(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x - y; }, [](double x, double y) { return x - y; });
}

Outcome<Number> times(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x * y; }, [](double x, double y) { return x * y; });
}

Outcome<double> real_quotient(const Number& a, const Number& b) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) {
        if (const std::optional<double> q = Whole::divide(*wa, *wb)) return *q;
        return NoResult::beyond_reals;  // a quotient too large for a real
    }
    const Outcome<double> x = as_real(a);
    if (!x) return x.why();
    const Outcome<double> y = as_real(b);
    if (!y) return y.why();
    return *x / *y;
}

Outcome<Number> raise(const Number& base, const Number& exponent) noexcept {
    const Whole* wb = std::get_if<Whole>(&base);
    const Whole* we = std::get_if<Whole>(&exponent);
    if (wb && we && we->sign() >= 0) {
        if (const std::optional<std::int64_t> e = we->to_int64()) {
            std::optional<Whole> r = Whole::pow(*wb, static_cast<std::uint64_t>(*e));
            if (!r) return NoResult::beyond_whole_bound;
            return Number(std::move(*r));
        }
        // An exponent beyond 64 bits leaves only 0, 1 and -1 within the bound.
        if (wb->bit_length() > 1) return NoResult::beyond_whole_bound;
        if (wb->sign() < 0 && is_even(*we)) return Number(Whole(1));
        return Number(*wb);
    }
    const Outcome<double> x = as_real(base);
    if (!x) return x.why();
    const Outcome<double> y = as_real(exponent);
    if (!y) return y.why();
    return Number(std::pow(*x, *y));
}

Outcome<Number> raise_within_reals(const Number& base, const Number& exponent) noexcept {
    Outcome<Number> r = raise(base, exponent);
    if (!r) return r;
    const double* d = std::get_if<double>(&*r);
    if (d && !within_reals(*d, is_finite(base) && is_finite(exponent))) {
        // raise took both operands as reals to give a real.
        return why_power_leaves_reals(*real_of(base), *real_of(exponent));
    }
    return r;
}

std::partial_ordering compare(const Number& a, const Number& b) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) return *wa <=> *wb;
    // Not converted through real_of, whose rounding would make 2^53 + 1 equal to the real 2^53.
    if (wa) return *wa <=> std::get<double>(b);
    // Comparing 0 with the ordering reverses it: for 2.5 and 2, less becomes greater. Unordered,
    // from a NaN, stays unordered.
    if (wb) return 0 <=> (*wb <=> std::get<double>(a));
    return std::get<double>(a) <=> std::get<double>(b);
}

}  // namespace math_lib::detail::numbers

namespace math_lib {

// Declared beside Number in value.hpp; it is the comparison above, so it is defined with it.
bool numbers_equal(const Number& a, const Number& b) noexcept { return detail::numbers::equal(a, b); }

}  // namespace math_lib
