// The kind predicates and the comparison of Numbers by value.

#include "math_lib/value.hpp"

#include "math_lib/detail/number_rules.hpp"

namespace math_lib {

bool numbers_equal(const Number& a, const Number& b) noexcept { return detail::numbers::equal(a, b); }

bool is_numerical(const Value& v) noexcept {
    return std::holds_alternative<Whole>(v) || std::holds_alternative<double>(v);
}
bool is_nat_exp(const Value& v) noexcept { return std::holds_alternative<NatExp>(v); }
bool is_root(const Value& v) noexcept { return std::holds_alternative<Root>(v); }
bool is_logarithm(const Value& v) noexcept { return std::holds_alternative<Logarithm>(v); }

}  // namespace math_lib
