// The arithmetic of records: each operation keeps a value as written where one of its rules allows
// and otherwise works on numerical values, which makes the result a real.

#include "math_lib/detail/source_format.hpp"

#include <cmath>
#include <utility>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/whole_operations.hpp"

namespace math_lib::detail {

namespace {

template <class Record>
bool both(const Value& a, const Value& b) noexcept {
    return std::holds_alternative<Record>(a) && std::holds_alternative<Record>(b);
}

// A new record from fields computed under the Number rules; when any of them has none, the reason
// of the first in the record's order.
template <class Record, class... Fields>
Outcome<Value> build(Outcome<Fields>&&... fields) {
    std::optional<NoResult> why;
    ((why = why ? why : fields.reason()), ...);
    if (why) return *why;
    return Outcome<Value>(std::in_place, std::in_place_type<Record>, Number(std::move(*fields))...);
}

// A field taken over unchanged into the new record.
Outcome<Number> kept(const Number& field) { return field; }

// What an operand contributes where a real is needed: a Number itself, a record its numerical
// value, or the reason a record has none. Neither operand is text here.
Outcome<Number> as_number(const Value& v) {
    if (is_numerical(v)) return to_number(v);
    const Outcome<double> r = real_outcome(v);
    if (!r) return r.why();
    return Number(*r);
}

// The rule for every pair that no source-format rule covers: the Number rule on the numerical
// values, a real since a record takes part.
Outcome<Value> on_numerical_values(const Value& val1, const Value& val2, numbers::Rule rule) {
    Outcome<Number> x = as_number(val1);
    if (!x) return x.why();
    Outcome<Number> y = as_number(val2);
    if (!y) return y.why();
    Outcome<Number> r = rule(*x, *y);
    if (!r) return r.why();
    return to_value(*std::move(r));
}

// Two NatExps brought to the smaller power: the val of the one with the larger power is scaled by
// 10 ^ (the difference), so whole fields stay exact. Equal powers need no scaling.
Outcome<Value> aligned(const NatExp& e1, const NatExp& e2, numbers::Rule rule) {
    const bool first_larger = numbers::compare(e1.pwr, e2.pwr) >= 0;  // NaN powers take the second branch
    const NatExp& larger = first_larger ? e1 : e2;
    const NatExp& smaller = first_larger ? e2 : e1;
    const Outcome<Number> difference = numbers::minus(larger.pwr, smaller.pwr);
    if (!difference) return difference.why();
    const Outcome<Number> scale = numbers::raise_within_reals(Whole(10), *difference);
    if (!scale) return scale.why();
    const Outcome<Number> scaled = numbers::times(larger.val, *scale);
    if (!scaled) return scaled.why();
    Outcome<Number> val = first_larger ? rule(*scaled, e2.val) : rule(e1.val, *scaled);
    return build<NatExp>(std::move(val), kept(smaller.pwr));
}

// Logarithms of one value to one base add by their multiples; any other two have no sum.
Outcome<Value> added_logarithms(const Logarithm& l1, const Logarithm& l2, numbers::Rule rule) {
    if (!numbers::equal(l1.val, l2.val) || !numbers::equal(l1.base, l2.base))
        return NoResult::logarithms_differ;
    return build<Logarithm>(kept(l1.val), kept(l1.base), rule(l1.pwr, l2.pwr));
}

// True division as a rule between Numbers.
Outcome<Number> quotient_as_number(const Number& a, const Number& b) noexcept {
    const Outcome<double> r = numbers::real_quotient(a, b);
    if (!r) return r.why();
    return Number(*r);
}

bool roots_of_one_degree(const Value& val1, const Value& val2) noexcept {
    return both<Root>(val1, val2) && numbers::equal(std::get<Root>(val1).pwr, std::get<Root>(val2).pwr);
}

// Roots of one degree multiply and divide under the root: Root(rule(v1, v2), p1).
Outcome<Value> under_common_root(const Root& r1, const Root& r2, numbers::Rule rule) {
    return build<Root>(rule(r1.val, r2.val), kept(r1.pwr));
}

// summ and difference share their rules; rule is numbers::plus or numbers::minus.
Outcome<Value> summ_or_difference(const Value& val1, const Value& val2, numbers::Rule rule) {
    if (both<NatExp>(val1, val2)) return aligned(std::get<NatExp>(val1), std::get<NatExp>(val2), rule);
    if (both<Logarithm>(val1, val2))
        return added_logarithms(std::get<Logarithm>(val1), std::get<Logarithm>(val2), rule);
    return on_numerical_values(val1, val2, rule);
}

}  // namespace

Outcome<Value> summ_with_record(const Value& val1, const Value& val2) {
    return summ_or_difference(val1, val2, numbers::plus);
}

Outcome<Value> difference_with_record(const Value& val1, const Value& val2) {
    return summ_or_difference(val1, val2, numbers::minus);
}

Outcome<Value> multiply_with_record(const Value& val1, const Value& val2) {
    if (const NatExp* e2 = std::get_if<NatExp>(&val2)) {
        if (is_numerical(val1)) return build<NatExp>(numbers::times(to_number(val1), e2->val), kept(e2->pwr));
        if (const NatExp* e1 = std::get_if<NatExp>(&val1))
            return build<NatExp>(numbers::times(e1->val, e2->val), numbers::plus(e1->pwr, e2->pwr));
    }
    if (roots_of_one_degree(val1, val2)) {
        const Root& r1 = std::get<Root>(val1);
        const Root& r2 = std::get<Root>(val2);
        // Two roots without a real value (i sqrt(2) x i sqrt(8) = -4) would multiply into one
        // with a value of the wrong sign (sqrt(16) = 4): their product has no result here.
        if (!r1.numerical() && !r2.numerical()) return NoResult::roots_without_value;
        return under_common_root(r1, r2, numbers::times);
    }
    return on_numerical_values(val1, val2,
                               numbers::times);  // also two Logarithms: their product has no record
}

Outcome<Value> divide_with_record(const Value& val1, const Value& val2) {
    if (both<NatExp>(val1, val2)) {
        const NatExp& e1 = std::get<NatExp>(val1);
        const NatExp& e2 = std::get<NatExp>(val2);
        return build<NatExp>(numbers::real_quotient(e1.val, e2.val), numbers::minus(e1.pwr, e2.pwr));
    }
    if (roots_of_one_degree(val1, val2))
        return under_common_root(std::get<Root>(val1), std::get<Root>(val2), quotient_as_number);
    if (both<Logarithm>(val1, val2)) {
        const Logarithm& l1 = std::get<Logarithm>(val1);
        const Logarithm& l2 = std::get<Logarithm>(val2);
        // Over a common base, (p1 log v1) / (p2 log v2) is (p1 / p2) log to the base v2 of v1. The
        // divisor passed the zero test, so v2 is positive and not 1: a base a logarithm can have.
        if (numbers::equal(l1.base, l2.base))
            return build<Logarithm>(kept(l1.val), kept(l2.val), numbers::real_quotient(l1.pwr, l2.pwr));
    }
    return on_numerical_values(val1, val2, quotient_as_number);
}

Outcome<Value> power_of_record(const Value& base, double k) {
    if (const Root* r = std::get_if<Root>(&base)) {
        if (k == 0.0) return NoResult::root_to_power_zero;  // the degree p / 0 has no value
        return build<Root>(kept(r->val), quotient_as_number(r->pwr, k));
    }
    if (const NatExp* e = std::get_if<NatExp>(&base)) {
        if (const std::optional<Whole> whole_k = whole_equal_to(k))
            return build<NatExp>(numbers::raise_within_reals(e->val, *whole_k),
                                 numbers::times(e->pwr, *whole_k));
    }
    const Outcome<double> b = real_outcome(base);
    if (!b) return b.why();
    const Outcome<double> r = numbers::real_power(*b, k);
    if (!r) return r.why();
    return Value(*r);
}

}  // namespace math_lib::detail
