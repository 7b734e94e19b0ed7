// The numerical value of each record, in the fixed steps that decide its bits.

#include <cmath>

#include "math_lib/detail/number_rules.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

namespace {

// A NaN or infinite field flows through as IEEE 754 says; only finite fields whose result is not
// finite have no real value.
std::optional<double> finite_or_refused(double r, bool fields_finite) noexcept {
    if (fields_finite && !std::isfinite(r)) return std::nullopt;
    return r;
}

}  // namespace

std::optional<double> NatExp::numerical() const {
    const std::optional<Number> scale = detail::raise_within_reals(Whole(10), pwr);
    if (!scale) return std::nullopt;
    const std::optional<Number> product = detail::multiply(val, *scale);
    if (!product) return std::nullopt;
    const std::optional<double> r = detail::real(*product);
    if (!r) return std::nullopt;
    return finite_or_refused(*r, detail::is_finite(val) && detail::is_finite(pwr));
}

std::optional<double> Root::numerical() const {
    if (detail::is_zero(pwr)) return std::nullopt;
    const std::optional<double> exponent = detail::divide(Whole(1), pwr);
    const std::optional<double> base = detail::real(val);
    if (!exponent || !base) return std::nullopt;
    return detail::real_power(*base, *exponent);
}

std::optional<double> Logarithm::numerical() const {
    if (detail::compare(val, Whole(0)) <= 0 || detail::compare(base, Whole(0)) <= 0 ||
        detail::equal(base, Whole(1)))
        return std::nullopt;
    const std::optional<double> v = detail::real(val);
    const std::optional<double> b = detail::real(base);
    if (!v || !b) return std::nullopt;
    const std::optional<Number> r = detail::multiply(pwr, std::log(*v) / std::log(*b));
    if (!r) return std::nullopt;
    return detail::real(*r);
}

}  // namespace math_lib
