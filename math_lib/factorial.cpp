// factorial of a Value: a whole number's, computed by Whole; no result for anything else.

#include <cstdint>
#include <utility>

#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

std::optional<Value> factorial(const Value& base) {
    const Whole* n = std::get_if<Whole>(&base);
    if (n == nullptr) return std::nullopt;  // reals (even 5.0), text and records
    if (n->sign() < 0) return std::nullopt;
    // Anything beyond 64 bits is far beyond the bound.
    const std::optional<std::int64_t> small = n->to_int64();
    if (!small) return std::nullopt;
    std::optional<Whole> w = detail::factorial_of(static_cast<std::uint64_t>(*small));
    if (!w) return std::nullopt;
    return Value(std::move(*w));
}

}  // namespace math_lib
