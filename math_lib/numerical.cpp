// The numerical value of each record, in the fixed steps that decide its bits.

#include <cmath>

#include "math_lib/detail/number_rules.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

namespace numbers = detail::numbers;

// Takes 10 to the power pwr first and multiplies by val after, so 25e-3 is 25 times 10^-3; a step
// without a result ends it with none.
std::optional<double> NatExp::numerical() const {
    const std::optional<Number> scale = numbers::raise_within_reals(Whole(10), pwr);
    if (!scale) return std::nullopt;
    const std::optional<Number> product = numbers::times(val, *scale);
    if (!product) return std::nullopt;
    const std::optional<double> r = detail::real_of(*product);
    if (!r) return std::nullopt;
    // Finiteness is asked of the fields because r alone cannot show whether an infinity was handed
    // in or arose on the way.
    return numbers::within_reals(*r, numbers::is_finite(val) && numbers::is_finite(pwr));
}

// Raises val to 1 / pwr: 2_/9 gives 9^0.5 = 3. A zero pwr has no reciprocal, so it is refused
// before the division.
std::optional<double> Root::numerical() const {
    if (numbers::is_zero(pwr)) return std::nullopt;
    const std::optional<double> exponent = numbers::real_quotient(Whole(1), pwr);
    const std::optional<double> base = detail::real_of(val);
    if (!exponent || !base) return std::nullopt;
    return numbers::real_power(*base, *exponent);
}

std::optional<double> Logarithm::numerical() const {
    // Base 1 is refused because its logarithm, 0, would be the divisor below.
    if (numbers::compare(val, Whole(0)) <= 0 || numbers::compare(base, Whole(0)) <= 0 ||
        numbers::equal(base, Whole(1)))
        return std::nullopt;
    const std::optional<double> v = detail::real_of(val);
    const std::optional<double> b = detail::real_of(base);
    if (!v || !b) return std::nullopt;
    // The quotient is rounded before pwr multiplies it, so regrouping could change the last bits;
    // 3log2(8) is 3 times ln 8 / ln 2, about 9.
    const std::optional<Number> r = numbers::times(pwr, std::log(*v) / std::log(*b));
    if (!r) return std::nullopt;
    return detail::real_of(*r);
}

}  // namespace math_lib
