#include "math_lib/detail/number_rules.hpp"

#include <cmath>

#include "math_lib/detail/whole_operations.hpp"

namespace math_lib::detail::numbers {

namespace {

// Applies a whole-number operation when both are whole, else the real one on the two reals.
template <class WholeOp, class RealOp>
std::optional<Number> whole_or_real(const Number& a, const Number& b, WholeOp whole_op,
                                    RealOp real_op) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) {
        std::optional<Whole> r = whole_op(*wa, *wb);
        if (!r) return std::nullopt;
        return Number(std::move(*r));
    }
    const std::optional<double> x = real_of(a);
    const std::optional<double> y = real_of(b);
    if (!x || !y) return std::nullopt;
    return Number(real_op(*x, *y));
}

}  // namespace

std::optional<Number> plus(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x + y; }, [](double x, double y) { return x + y; });
}

std::optional<Number> minus(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x - y; }, [](double x, double y) { return x - y; });
}

std::optional<Number> times(const Number& a, const Number& b) noexcept {
    return whole_or_real(
        a, b, [](const Whole& x, const Whole& y) { return x * y; }, [](double x, double y) { return x * y; });
}

std::optional<double> real_quotient(const Number& a, const Number& b) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) return Whole::divide(*wa, *wb);
    const std::optional<double> x = real_of(a);
    const std::optional<double> y = real_of(b);
    if (!x || !y) return std::nullopt;
    return *x / *y;
}

std::optional<Number> raise(const Number& base, const Number& exponent) noexcept {
    const Whole* wb = std::get_if<Whole>(&base);
    const Whole* we = std::get_if<Whole>(&exponent);
    if (wb && we && we->sign() >= 0) {
        if (const std::optional<std::int64_t> e = we->to_int64()) {
            std::optional<Whole> r = Whole::pow(*wb, static_cast<std::uint64_t>(*e));
            if (!r) return std::nullopt;
            return Number(std::move(*r));
        }
        // An exponent beyond 64 bits leaves only 0, 1 and -1 within the bound.
        if (wb->bit_length() > 1) return std::nullopt;
        if (wb->sign() < 0 && is_even(*we)) return Number(Whole(1));
        return Number(*wb);
    }
    const std::optional<double> x = real_of(base);
    const std::optional<double> y = real_of(exponent);
    if (!x || !y) return std::nullopt;
    return Number(std::pow(*x, *y));
}

std::optional<Number> raise_within_reals(const Number& base, const Number& exponent) noexcept {
    std::optional<Number> r = raise(base, exponent);
    if (!r) return std::nullopt;
    const double* d = std::get_if<double>(&*r);
    if (d && !within_reals(*d, is_finite(base) && is_finite(exponent))) return std::nullopt;
    return r;
}

std::partial_ordering compare(const Number& a, const Number& b) noexcept {
    const Whole* wa = std::get_if<Whole>(&a);
    const Whole* wb = std::get_if<Whole>(&b);
    if (wa && wb) return *wa <=> *wb;
    if (wa) return *wa <=> std::get<double>(b);
    if (wb) return 0 <=> (*wb <=> std::get<double>(a));
    return std::get<double>(a) <=> std::get<double>(b);
}

}  // namespace math_lib::detail::numbers

namespace math_lib {

// Declared beside Number in value.hpp; it is the comparison above, so it is defined with it.
bool numbers_equal(const Number& a, const Number& b) noexcept { return detail::numbers::equal(a, b); }

}  // namespace math_lib
