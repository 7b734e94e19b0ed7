// why_no_result: asks the operation first, and only when it gives no result looks at the operands
// in the operation's own order of checks to name which of its refusals held. Whether there is a
// result is never decided here, so this file cannot disagree with the operations about it.

#include "math_lib/no_result.hpp"

#include <cmath>
#include <initializer_list>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

namespace numbers = detail::numbers;
using detail::is_record;
using detail::is_text;
using detail::real_of;

std::optional<Value> result_of(Operation op, const Value& a, const Value& b) {
    switch (op) {
        case Operation::summ:
            return summ(a, b);
        case Operation::difference:
            return difference(a, b);
        case Operation::multiply:
            return multiply(a, b);
        case Operation::divide:
            return divide(a, b);
        case Operation::power:
            return power(a, b);
        case Operation::root:
            return root(a, b);
        case Operation::negate:
            return negate(a);
        case Operation::factorial:
            return factorial(a);
        case Operation::sin:
            return math_lib::sin(a);
        case Operation::cos:
            return math_lib::cos(a);
    }
    return std::nullopt;
}

bool is_whole_number(const Number& n) noexcept { return std::holds_alternative<Whole>(n); }

// Why the platform power of two finite reals has no real result (real_power's refusals).
NoResult why_no_real_power(double base, double exponent) noexcept {
    if (base == 0.0 && exponent < 0.0) return NoResult::zero_to_negative_power;
    if (base < 0.0 && std::isfinite(exponent) && std::trunc(exponent) != exponent)
        return NoResult::negative_to_fraction;
    return NoResult::beyond_reals;
}

// Why a value has no real where one is needed (real_of gives none).
NoResult why_no_real(const Value& v) {
    if (is_text(v)) return NoResult::text_operand;
    if (const Root* r = std::get_if<Root>(&v)) {
        if (numbers::is_zero(r->pwr)) return NoResult::zero_degree;
        const std::optional<double> base = real_of(r->val);
        const std::optional<double> degree = real_of(r->pwr);
        if (!base || !degree) return NoResult::beyond_reals;
        const NoResult why = why_no_real_power(*base, 1.0 / *degree);
        return why == NoResult::negative_to_fraction ? NoResult::no_real_root : why;
    }
    if (const Logarithm* l = std::get_if<Logarithm>(&v)) {
        if (numbers::compare(l->val, Whole(0)) <= 0 || numbers::compare(l->base, Whole(0)) <= 0 ||
            numbers::equal(l->base, Whole(1)))
            return NoResult::no_logarithm;
    }
    // A whole number, or a NatExp or Logarithm whose value is too large for a real.
    return NoResult::beyond_reals;
}

// A rule on Numbers failed: beyond the bound when all that took part were whole, else the reals.
NoResult why_rule_failed(std::initializer_list<const Number*> fields) {
    for (const Number* n : fields) {
        if (!is_whole_number(*n)) return NoResult::beyond_reals;
    }
    return NoResult::beyond_whole_bound;
}

// The Number an operand contributes where a real is needed; none for a record without a value.
std::optional<Number> as_number(const Value& v) {
    if (is_numerical(v)) return detail::to_number(v);
    if (const std::optional<double> r = real_of(v)) return Number(*r);
    return std::nullopt;
}

// Both operands on their numerical values, as every pair without a rule of its own is computed.
NoResult why_on_numerical_values(const Value& a, const Value& b) {
    const std::optional<Number> x = as_number(a);
    if (!x) return why_no_real(a);
    const std::optional<Number> y = as_number(b);
    if (!y) return why_no_real(b);
    return why_rule_failed({&*x, &*y});
}

NoResult why_combined(Operation op, const Value& a, const Value& b) {
    if (is_text(a) || is_text(b)) return NoResult::text_operand;
    const NatExp* e1 = std::get_if<NatExp>(&a);
    const NatExp* e2 = std::get_if<NatExp>(&b);
    if (op != Operation::multiply) {
        if (e1 && e2) return why_rule_failed({&e1->val, &e1->pwr, &e2->val, &e2->pwr});
        const Logarithm* l1 = std::get_if<Logarithm>(&a);
        const Logarithm* l2 = std::get_if<Logarithm>(&b);
        if (l1 && l2) {
            if (!numbers::equal(l1->val, l2->val) || !numbers::equal(l1->base, l2->base))
                return NoResult::logarithms_differ;
            return why_rule_failed({&l1->pwr, &l2->pwr});
        }
        return why_on_numerical_values(a, b);
    }
    if (e2 && is_numerical(a)) {
        const Number n = detail::to_number(a);
        return why_rule_failed({&n, &e2->val});
    }
    if (e1 && e2) return why_rule_failed({&e1->val, &e1->pwr, &e2->val, &e2->pwr});
    const Root* r1 = std::get_if<Root>(&a);
    const Root* r2 = std::get_if<Root>(&b);
    if (r1 && r2 && numbers::equal(r1->pwr, r2->pwr)) {
        if (!r1->numerical() && !r2->numerical()) return NoResult::roots_without_value;
        return why_rule_failed({&r1->val, &r2->val});
    }
    return why_on_numerical_values(a, b);
}

NoResult why_divide(const Value& a, const Value& b) {
    if (is_text(b)) return NoResult::text_operand;
    if (!is_numerical(b) && !real_of(b)) return why_no_real(b);
    if (numbers::is_zero(is_numerical(b) ? detail::to_number(b) : Number(*real_of(b))))
        return NoResult::division_by_zero;
    if (is_text(a)) return NoResult::text_operand;
    if (is_record(a) && !real_of(a) && !is_nat_exp(a)) return why_no_real(a);
    // A quotient is a real: what is left is one beyond the reals, or an operand too large for one.
    return NoResult::beyond_reals;
}

NoResult why_power(const Value& base, const Value& pwr) {
    if (is_text(pwr)) return NoResult::text_operand;
    const std::optional<double> k = real_of(pwr);
    if (!k) return why_no_real(pwr);
    if (is_text(base)) return NoResult::text_operand;
    if (std::holds_alternative<Root>(base) && *k == 0.0) return NoResult::root_to_power_zero;
    if (const NatExp* e = std::get_if<NatExp>(&base); e && std::isfinite(*k) && std::trunc(*k) == *k) {
        // A negative whole power makes the val's power a real.
        if (*k < 0.0)
            return numbers::is_zero(e->val) ? NoResult::zero_to_negative_power : NoResult::beyond_reals;
        return why_rule_failed({&e->val, &e->pwr});
    }
    const std::optional<double> b = real_of(base);
    if (!b) return why_no_real(base);
    return why_no_real_power(*b, *k);
}

NoResult why_root(const Value& base, const Value& degree) {
    if (is_text(degree)) return NoResult::text_operand;
    if (is_numerical(degree) && numbers::is_zero(detail::to_number(degree))) return NoResult::zero_degree;
    if (!is_numerical(degree) && !real_of(degree)) return why_no_real(degree);
    if (const std::optional<double> d = real_of(degree); d && *d == 0.0) return NoResult::zero_degree;
    if (is_text(base)) return NoResult::text_operand;
    const std::optional<double> b = real_of(base);
    if (!b) return why_no_real(base);
    // The exponent 1 / degree, as root takes it; a whole degree too large for a real has about 0.
    const std::optional<double> d = real_of(degree);
    const NoResult why = why_no_real_power(*b, d ? 1.0 / *d : 0.0);
    return why == NoResult::negative_to_fraction ? NoResult::no_real_root : why;
}

NoResult why_unary(Operation op, const Value& v) {
    if (op == Operation::factorial) {
        const Whole* n = std::get_if<Whole>(&v);
        if (n == nullptr || n->sign() < 0) return NoResult::factorial_domain;
        return NoResult::beyond_whole_bound;
    }
    return why_no_real(v);  // negate, sin and cos refuse only what has no real value
}

}  // namespace

std::optional<NoResult> why_no_result(Operation op, const Value& val1, const Value& val2) {
    if (result_of(op, val1, val2)) return std::nullopt;
    switch (op) {
        case Operation::summ:
        case Operation::difference:
        case Operation::multiply:
            return why_combined(op, val1, val2);
        case Operation::divide:
            return why_divide(val1, val2);
        case Operation::power:
            return why_power(val1, val2);
        case Operation::root:
            return why_root(val1, val2);
        case Operation::negate:
        case Operation::factorial:
        case Operation::sin:
        case Operation::cos:
            return why_unary(op, val1);
    }
    return std::nullopt;
}

// The bound's words below name 2^22 bits.
static_assert(max_whole_bits == std::size_t{1} << 22);

std::string_view describe(NoResult why) noexcept {
    switch (why) {
        case NoResult::text_operand:
            return "text is not a number";
        case NoResult::division_by_zero:
            return "division by zero";
        case NoResult::zero_to_negative_power:
            return "0 to a negative power, a division by zero";
        case NoResult::negative_to_fraction:
            return "a negative number to a power that is not whole has no real value";
        case NoResult::no_real_root:
            return "no real root";
        case NoResult::zero_degree:
            return "no root of degree 0";
        case NoResult::root_to_power_zero:
            return "a root to the power 0 has no degree";
        case NoResult::beyond_whole_bound:
            return "beyond the largest whole number (2^4194304)";
        case NoResult::beyond_reals:
            return "beyond the largest real number";
        case NoResult::factorial_domain:
            return "factorial needs a whole number from 0";
        case NoResult::no_logarithm:
            return "a logarithm needs a positive number and a positive base other than 1";
        case NoResult::logarithms_differ:
            return "only logarithms of one number to one base add";
        case NoResult::roots_without_value:
            return "two roots without a real value";
    }
    return "no result";
}

}  // namespace math_lib
