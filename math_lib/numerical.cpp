// The numerical value of each record, in the fixed steps that decide its bits, and the reason
// where a record has none.

#include <cmath>

#include "math_lib/detail/kinds.hpp"
#include "math_lib/detail/number_rules.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

namespace numbers = detail::numbers;
using detail::Outcome;

namespace detail {

// Every step that fails leaves a value that no real holds, whether it failed as a real or as a
// whole number beyond the bound on the way: the value asked for is a real.
Outcome<double> numerical_outcome(const NatExp& e) {
    const Outcome<Number> scale = numbers::raise_within_reals(Whole(10), e.pwr);
    if (!scale) return NoResult::beyond_reals;
    const Outcome<Number> product = numbers::times(e.val, *scale);
    if (!product) return NoResult::beyond_reals;
    const std::optional<double> r = real_of(*product);
    if (!r || !numbers::within_reals(*r, numbers::is_finite(e.val) && numbers::is_finite(e.pwr)))
        return NoResult::beyond_reals;
    return *r;
}

Outcome<double> numerical_outcome(const Root& root) {
    if (numbers::is_zero(root.pwr)) return NoResult::zero_degree;
    const Outcome<double> exponent = numbers::real_quotient(Whole(1), root.pwr);
    const std::optional<double> base = real_of(root.val);
    if (!exponent || !base) return NoResult::beyond_reals;
    const Outcome<double> r = numbers::real_power(*base, *exponent);
    // A negative number to the fractional power 1 / degree is a root with no real value.
    if (!r && r.why() == NoResult::negative_to_fraction) return NoResult::no_real_root;
    return r;
}

Outcome<double> numerical_outcome(const Logarithm& l) {
    if (numbers::compare(l.val, Whole(0)) <= 0 || numbers::compare(l.base, Whole(0)) <= 0 ||
        numbers::equal(l.base, Whole(1)))
        return NoResult::no_logarithm;
    const std::optional<double> v = real_of(l.val);
    const std::optional<double> b = real_of(l.base);
    if (!v || !b) return NoResult::beyond_reals;
    const Outcome<Number> r = numbers::times(l.pwr, std::log(*v) / std::log(*b));
    if (!r) return r.why();
    if (const std::optional<double> x = real_of(*r)) return *x;
    return NoResult::beyond_reals;
}

}  // namespace detail

std::optional<double> NatExp::numerical() const { return detail::numerical_outcome(*this).take(); }

std::optional<double> Root::numerical() const { return detail::numerical_outcome(*this).take(); }

std::optional<double> Logarithm::numerical() const { return detail::numerical_outcome(*this).take(); }

}  // namespace math_lib
