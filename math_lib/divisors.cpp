// gcd and lcm: of two whole numbers only, as Python's math.gcd and math.lcm, never negative.

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace detail {

namespace {

// Why two operands are not two whole numbers: text is no number at all, and any other kind (a
// real, even 4.0, or a record) is not whole.
NoResult not_two_wholes(const Value& val1, const Value& val2) {
    if (is_text(val1) || is_text(val2)) return NoResult::text_operand;
    return NoResult::not_whole;
}

}  // namespace

Outcome<Value> gcd_outcome(const Value& val1, const Value& val2) {
    const Whole* a = std::get_if<Whole>(&val1);
    const Whole* b = std::get_if<Whole>(&val2);
    if (a == nullptr || b == nullptr) return not_two_wholes(val1, val2);
    return Value(greatest_common_divisor(*a, *b));
}

Outcome<Value> lcm_outcome(const Value& val1, const Value& val2) {
    const Whole* a = std::get_if<Whole>(&val1);
    const Whole* b = std::get_if<Whole>(&val2);
    if (a == nullptr || b == nullptr) return not_two_wholes(val1, val2);
    std::optional<Whole> m = least_common_multiple(*a, *b);
    if (!m) return NoResult::beyond_whole_bound;
    return Value(std::move(*m));
}

}  // namespace detail

std::optional<Value> gcd(const Value& val1, const Value& val2) {
    return detail::gcd_outcome(val1, val2).take();
}

std::optional<Value> lcm(const Value& val1, const Value& val2) {
    return detail::lcm_outcome(val1, val2).take();
}

}  // namespace math_lib
