// exact_power: the power that keeps whole numbers whole, exact to any size within the bound;
// every other pair goes to power.

#include <utility>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace numbers = detail::numbers;
using detail::Outcome;

namespace detail {

Outcome<Value> exact_power_outcome(const Value& base, const Value& pwr) {
    const Whole* k = std::get_if<Whole>(&pwr);
    if (k != nullptr && k->sign() >= 0) {
        // Two whole numbers: raise is exact for them, and refuses only beyond the bound.
        if (const Whole* b = std::get_if<Whole>(&base)) {
            Outcome<Number> r = numbers::raise(*b, *k);
            if (!r) return r.why();
            return to_value(*std::move(r));
        }
        const NatExp* n = std::get_if<NatExp>(&base);
        if (n != nullptr && std::holds_alternative<Whole>(n->val) && std::holds_alternative<Whole>(n->pwr)) {
            // (v * 10^p)^k = v^k * 10^(p * k), both fields exact; the first that leaves the bound
            // gives the reason.
            Outcome<Number> v = numbers::raise(n->val, *k);
            if (!v) return v.why();
            Outcome<Number> p = numbers::times(n->pwr, *k);
            if (!p) return p.why();
            return Value(NatExp(*std::move(v), *std::move(p)));
        }
    }
    return power_outcome(base, pwr);
}

}  // namespace detail

std::optional<Value> exact_power(const Value& base, const Value& pwr) {
    return detail::exact_power_outcome(base, pwr).take();
}

}  // namespace math_lib
