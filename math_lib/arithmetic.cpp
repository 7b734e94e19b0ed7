// The six arithmetic operations in their order of checks. Operands in source format are handed
// over to detail/source_format.cpp: summ, difference and multiply through the record operation that
// combine_in_order is given, divide through divide_with_record, power through power_of_record.

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/source_format.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace numbers = detail::numbers;
using detail::real_result;

namespace {

using RecordOp = std::optional<Value> (*)(const Value&, const Value&);

// Both operands of one kind, read where they are, when both are of it. Two reals are by far the
// most frequent pair (stddev passes nothing else), so they are tested before the general order of
// checks, which gives the same result; so are two wholes, whose exact arithmetic needs no copy.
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
[[gnu::noinline]] std::optional<Value> combine_in_order(const Value& val1, const Value& val2,
                                                        numbers::Rule number_rule, RecordOp record_op) {
    if (detail::is_text(val1)) return std::nullopt;
    if (is_numerical(val1)) {
        if (detail::is_text(val2)) return std::nullopt;
        if (is_numerical(val2)) {
            std::optional<Number> r = number_rule(detail::to_number(val1), detail::to_number(val2));
            if (!r) return std::nullopt;
            return detail::to_value(std::move(*r));
        }
    }
    return record_op(val1, val2);  // a record on either side
}

// The order of checks of divide: the divisor first.
[[gnu::noinline]] std::optional<Value> divide_in_order(const Value& val1, const Value& val2) {
    if (detail::is_text(val2)) return std::nullopt;
    if (is_numerical(val2)) {
        if (is_zero_number(val2)) return std::nullopt;
    } else {
        const std::optional<double> divisor = detail::real_of(val2);
        if (!divisor || *divisor == 0.0) return std::nullopt;
    }
    if (detail::is_text(val1)) return std::nullopt;
    if (const Both<Whole> w = both<Whole>(val1, val2)) {
        const std::optional<double> r = Whole::divide(*w.x, *w.y);
        if (!r) return std::nullopt;
        return real_result(*r);
    }
    if (is_numerical(val1) && is_numerical(val2)) {
        const std::optional<double> r =
            numbers::real_quotient(detail::to_number(val1), detail::to_number(val2));
        if (!r) return std::nullopt;
        return *r;
    }
    return detail::divide_with_record(val1, val2);
}

}  // namespace

std::optional<Value> summ(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x + *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x + *w.y);
    return combine_in_order(val1, val2, numbers::plus, detail::summ_with_record);
}

std::optional<Value> difference(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x - *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x - *w.y);
    return combine_in_order(val1, val2, numbers::minus, detail::difference_with_record);
}

std::optional<Value> multiply(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2)) return real_result(*r.x * *r.y);
    if (const Both<Whole> w = both<Whole>(val1, val2)) return whole_result(*w.x * *w.y);
    return combine_in_order(val1, val2, numbers::times, detail::multiply_with_record);
}

std::optional<Value> divide(const Value& val1, const Value& val2) {
    if (const Both<double> r = both<double>(val1, val2); r && *r.y != 0.0) return real_result(*r.x / *r.y);
    return divide_in_order(val1, val2);
}

std::optional<Value> power(const Value& base, const Value& pwr) {
    if (double x, y; real_of(base, x) && real_of(pwr, y)) {
        const std::optional<double> p = numbers::real_power(x, y);
        if (!p) return std::nullopt;
        return real_result(*p);
    }
    const std::optional<double> k = detail::real_of(pwr);  // a record exponent counts by its value
    if (!k || detail::is_text(base)) return std::nullopt;
    if (detail::is_record(base)) return detail::power_of_record(base, *k);
    const std::optional<double> b = detail::real_of(base);
    if (!b) return std::nullopt;
    const std::optional<double> r = numbers::real_power(*b, *k);
    if (!r) return std::nullopt;
    return *r;
}

namespace {

// 1 / pwr, the exponent of a root of degree pwr. A whole degree too large for a real still has a
// reciprocal, a subnormal real or zero: 171! root 2 is 2^(1/171!), as 170! root 2 is.
std::optional<double> reciprocal(const Value& pwr) {
    if (const std::optional<double> d = detail::real_of(pwr)) {
        if (*d == 0.0) return std::nullopt;  // the degree 0 has none
        return 1.0 / *d;
    }
    if (const Whole* w = std::get_if<Whole>(&pwr)) return Whole::divide(Whole(1), *w);
    return std::nullopt;
}

}  // namespace

std::optional<Value> root(const Value& base, const Value& pwr) {
    const std::optional<double> exponent = reciprocal(pwr);
    if (!exponent) return std::nullopt;
    const std::optional<Value> result = power(base, *exponent);
    if (!result) return std::nullopt;
    const std::optional<double> r = detail::real_of(*result);  // a record reduces to its value
    if (!r) return std::nullopt;
    return *r;
}

}  // namespace math_lib
