// The six arithmetic operations in their order of checks, each refusal with its reason. Operands
// in source format are handed over to detail/source_format.cpp: summ, difference and multiply
// through the record operation that combine_in_order is given, divide through divide_with_record,
// power through power_of_record.

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/detail/source_format.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace numbers = detail::numbers;
using detail::Outcome;
using detail::real_outcome;
using detail::real_result;

namespace {

using RecordOp = Outcome<Value> (*)(const Value&, const Value&);

// Both operands of one kind, read where they are, when both are of it. Two reals are by far the
// most frequent pair (stddev passes nothing else), so the operations test them before the general
// order of checks, which gives the same result and the reason where there is none; so are two
// wholes, whose exact arithmetic needs no copy.
template <class T>
struct Both {
    const T* x;
    const T* y;
    explicit operator bool() const noexcept { return x != nullptr && y != nullptr; }
};
template <class T>
Both<T> both(const Value& val1, const Value& val2) noexcept {
    return {std::get_if<T>(&val1), std::get_if<T>(&val2)};
}

std::optional<Value> whole_result(std::optional<Whole>&& w) noexcept {
    if (!w) return std::nullopt;
    return std::optional<Value>(std::in_place, std::in_place_type<Whole>, std::move(*w));
}

Outcome<Value> real_value(double x) noexcept {
    return Outcome<Value>(std::in_place, std::in_place_type<double>, x);
}

// A Number operand that is zero, read where it is.
bool is_zero_number(const Value& v) noexcept {
    if (const Whole* w = std::get_if<Whole>(&v)) return w->is_zero();
    return std::get<double>(v) == 0.0;
}

// real_of(v) for the frequent operands of power, a real or a whole number of 64 bits, written to x
// rather than handed back in an optional, which the compiler would store in pieces and copy whole
// (power of two such operands takes 24 ns, not 38). False for everything else, which takes
// real_of and the general order of checks.
bool real_of(const Value& v, double& x) noexcept {
    if (const double* d = std::get_if<double>(&v)) {
        x = *d;
        return true;
    }
    const Whole* w = std::get_if<Whole>(&v);
    if (w == nullptr) return false;
    const std::optional<std::int64_t> i = w->to_int64();
    if (!i) return false;
    x = static_cast<double>(*i);  // to nearest, ties to even, as Whole::to_real
    return true;
}

// The order of checks shared by summ, difference and multiply. Kept out of line, as is the general
// divide below, so that an operation on two reals stays small enough to fold into a caller's loop
// wherever the linker optimises across the library.
[[gnu::noinline]] Outcome<Value> combine_in_order(const Value& val1, const Value& val2,
                                                  numbers::Rule number_rule, RecordOp record_op) {
    if (detail::is_text(val1) || detail::is_text(val2)) return NoResult::text_operand;
    if (is_numerical(val1) && is_numerical(val2)) {
        Outcome<Number> r = number_rule(detail::to_number(val1), detail::to_number(val2));
        if (!r) return r.why();
        return detail::to_value(*std::move(r));
    }
    return record_op(val1, val2);  // a record on either side
}

// The order of checks of divide: the divisor first.
[[gnu::noinline]] Outcome<Value> divide_in_order(const Value& val1, const Value& val2) {
    if (detail::is_text(val2)) return NoResult::text_operand;
    if (is_numerical(val2)) {
        if (is_zero_number(val2)) return NoResult::division_by_zero;
    } else {
        const Outcome<double> divisor = real_outcome(val2);
        if (!divisor) return divisor.why();
        if (*divisor == 0.0) return NoResult::division_by_zero;
    }
    if (detail::is_text(val1)) return NoResult::text_operand;
    if (const Both<Whole> w = both<Whole>(val1, val2)) {
        const std::optional<double> r = Whole::divide(*w.x, *w.y);
        if (!r) return NoResult::beyond_reals;  // a quotient too large for a real
        return real_value(*r);
    }
    if (is_numerical(val1) && is_numerical(val2)) {
        const Outcome<double> r = numbers::real_quotient(detail::to_number(val1), detail::to_number(val2));
        if (!r) return r.why();
        return real_value(*r);
    }
    return detail::divide_with_record(val1, val2);
}

// The order of checks of power: the exponent, which counts by its value even as a record, first.
[[gnu::noinline]] Outcome<Value> power_in_order(const Value& base, const Value& pwr) {
    const Outcome<double> k = real_outcome(pwr);
    if (!k) return k.why();
    if (detail::is_text(base)) return NoResult::text_operand;
    if (detail::is_record(base)) return detail::power_of_record(base, *k);
    const Outcome<double> b = real_outcome(base);
    if (!b) return b.why();
    const Outcome<double> r = numbers::real_power(*b, *k);
    if (!r) return r.why();
    return real_value(*r);
}

// 1 / pwr, the exponent of a root of degree pwr. A whole degree too large for a real still has a
// reciprocal, a subnormal real or zero: 171! root 2 is 2^(1/171!), as 170! root 2 is.
Outcome<double> reciprocal(const Value& pwr) {
    const Outcome<double> d = real_outcome(pwr);
    if (d) {
        if (*d == 0.0) return NoResult::zero_degree;
        return 1.0 / *d;
    }
    if (const Whole* w = std::get_if<Whole>(&pwr)) {
        if (const std::optional<double> r = Whole::divide(Whole(1), *w)) return *r;
        return NoResult::beyond_reals;
    }
    return d.why();
}

// The order of checks of root: the degree, then the power to its reciprocal, whose result a record
// base may leave a record, reduced to its value.
Outcome<Value> root_in_order(const Value& base, const Value& pwr) {
    const Outcome<double> exponent = reciprocal(pwr);
    if (!exponent) return exponent.why();
    const Outcome<Value> result = power_in_order(base, *exponent);
    if (!result) {
        // A negative number to the fractional power 1 / degree is a root with no real value.
        if (result.why() == NoResult::negative_to_fraction) return NoResult::no_real_root;
        return result.why();
    }
    const Outcome<double> r = real_outcome(*result);
    if (!r) return r.why();
    return real_value(*r);
}

}  // namespace

namespace detail {

Outcome<Value> summ_outcome(const Value& val1, const Value& val2) {
    return combine_in_order(val1, val2, numbers::plus, summ_with_record);
}

Outcome<Value> difference_outcome(const Value& val1, const Value& val2) {
    return combine_in_order(val1, val2, numbers::minus, difference_with_record);
}

Outcome<Value> multiply_outcome(const Value& val1, const Value& val2) {
    return combine_in_order(val1, val2, numbers::times, multiply_with_record);
}

Outcome<Value> divide_outcome(const Value& val1, const Value& val2) { return divide_in_order(val1, val2); }

Outcome<Value> power_outcome(const Value& base, const Value& pwr) { return power_in_order(base, pwr); }

Outcome<Value> root_outcome(const Value& base, const Value& pwr) { return root_in_order(base, pwr); }

}  // namespace detail

namespace {

// An order of checks with its reason dropped, as the operations hand it on. Out of line, so that an
// operation folded into a caller's loop carries one call for what its shortcut leaves, not the move
// of an outcome into its result.
template <Outcome<Value> (*InOrder)(const Value&, const Value&)>
[[gnu::noinline]] std::optional<Value> result_in_order(const Value& val1, const Value& val2) {
    return InOrder(val1, val2).take();
}

}  // namespace

// Each operation first tries its shortcut for two reals or two wholes, which gives the result of
// its order of checks without building an outcome, then the order of checks itself.

std::optional<Value> summ(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x + *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x + *w.y);
    return result_in_order<detail::summ_outcome>(val1, val2);
}

std::optional<Value> difference(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x - *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x - *w.y);
    return result_in_order<detail::difference_outcome>(val1, val2);
}

std::optional<Value> multiply(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x * *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x * *w.y);
    return result_in_order<detail::multiply_outcome>(val1, val2);
}

std::optional<Value> divide(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2); r && *r.y != 0.0) return real_result(*r.x / *r.y);
    // Two wholes, the divisor not zero: the order of checks comes to Whole::divide at once, and its
    // outcome would only be moved into the result.
    if (const Both<Whole> w = both<Whole>(val1, val2); w && !w.y->is_zero()) {
        if (const std::optional<double> q = Whole::divide(*w.x, *w.y)) return real_result(*q);
        return std::nullopt;  // a quotient too large for a real
    }
    return result_in_order<divide_in_order>(val1, val2);
}

std::optional<Value> power(const Value& base, const Value& pwr) {
    if (double x, y; real_of(base, x) && real_of(pwr, y)) {
        const Outcome<double> p = numbers::real_power(x, y);
        if (!p) return std::nullopt;
        return real_result(*p);
    }
    return result_in_order<power_in_order>(base, pwr);
}

std::optional<Value> root(const Value& base, const Value& pwr) {
    // A real base and a real or 64-bit whole degree other than 0: the power of two reals.
    if (double x, d; real_of(base, x) && real_of(pwr, d) && d != 0.0) {
        const Outcome<double> p = numbers::real_power(x, 1.0 / d);
        if (!p) return std::nullopt;
        return real_result(*p);
    }
    return result_in_order<root_in_order>(base, pwr);
}

}  // namespace math_lib
