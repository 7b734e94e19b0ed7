// The six arithmetic operations in their order of checks. Operands in source format are handed
// over to source_format.cpp at the marked places.

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/source_format.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

using NumberOp = std::optional<Number> (*)(const Number&, const Number&) noexcept;
using RecordOp = std::optional<Value> (*)(const Value&, const Value&);

// The order of checks shared by summ, difference and multiply.
std::optional<Value> combine(const Value& val1, const Value& val2, NumberOp number_op, RecordOp record_op) {
    if (detail::is_text(val1)) return std::nullopt;
    if (is_numerical(val1)) {
        if (detail::is_text(val2)) return std::nullopt;
        if (is_numerical(val2)) {
            std::optional<Number> r = number_op(detail::to_number(val1), detail::to_number(val2));
            if (!r) return std::nullopt;
            return detail::to_value(std::move(*r));
        }
    }
    return record_op(val1, val2);  // a record on either side
}

}  // namespace

std::optional<Value> detail::summ_any(const Value& val1, const Value& val2) {
    return combine(val1, val2, detail::add, detail::summ_with_record);
}

std::optional<Value> detail::difference_any(const Value& val1, const Value& val2) {
    return combine(val1, val2, detail::subtract, detail::difference_with_record);
}

std::optional<Value> detail::multiply_any(const Value& val1, const Value& val2) {
    return combine(val1, val2, detail::multiply, detail::multiply_with_record);
}

std::optional<Value> detail::divide_any(const Value& val1, const Value& val2) {
    if (detail::is_text(val2)) return std::nullopt;
    if (is_numerical(val2)) {
        if (detail::is_zero(detail::to_number(val2))) return std::nullopt;
    } else {
        const std::optional<double> divisor = detail::numerical_of(val2);
        if (!divisor || *divisor == 0.0) return std::nullopt;
    }
    if (detail::is_text(val1)) return std::nullopt;
    if (is_numerical(val1) && is_numerical(val2)) {
        const std::optional<double> r = detail::divide(detail::to_number(val1), detail::to_number(val2));
        if (!r) return std::nullopt;
        return *r;
    }
    return detail::divide_with_record(val1, val2);
}

std::optional<Value> power(const Value& base, const Value& pwr) {
    const std::optional<double> k = detail::real_of(pwr);  // a record exponent counts by its value
    if (!k || detail::is_text(base)) return std::nullopt;
    if (detail::is_record(base)) return detail::power_of_record(base, *k);
    const std::optional<double> b = detail::real_of(base);
    if (!b) return std::nullopt;
    const std::optional<double> r = detail::real_power(*b, *k);
    if (!r) return std::nullopt;
    return *r;
}

std::optional<Value> root(const Value& base, const Value& pwr) {
    const std::optional<double> d = detail::real_of(pwr);
    if (!d || *d == 0.0) return std::nullopt;  // the degree 0 has no reciprocal
    const std::optional<Value> result = power(base, 1.0 / *d);
    if (!result) return std::nullopt;
    const std::optional<double> r = detail::real_of(*result);  // a record reduces to its value
    if (!r) return std::nullopt;
    return *r;
}

}  // namespace math_lib
