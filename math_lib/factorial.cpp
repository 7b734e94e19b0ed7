// factorial of a Value: a whole number's, computed by Whole; no result for anything else.

#include <cstdint>
#include <utility>

#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace detail {

Outcome<Value> factorial_outcome(const Value& base) {
    const Whole* n = std::get_if<Whole>(&base);
    if (n == nullptr) return NoResult::factorial_domain;  // reals (even 5.0), text and records
    if (n->sign() < 0) return NoResult::factorial_domain;
    // Anything beyond 64 bits is far beyond the bound.
    const std::optional<std::int64_t> small = n->to_int64();
    if (!small) return NoResult::beyond_whole_bound;
    std::optional<Whole> w = factorial_of(static_cast<std::uint64_t>(*small));
    if (!w) return NoResult::beyond_whole_bound;
    return Value(std::move(*w));
}

}  // namespace detail

std::optional<Value> factorial(const Value& base) { return detail::factorial_outcome(base).take(); }

}  // namespace math_lib
