// The kind predicates.

#include "math_lib/value.hpp"

namespace math_lib {

// Each predicate tests which alternative the variant holds, not what it is worth: NatExp(), though
// worth 10, is not numerical, and a Text satisfies none.
bool is_numerical(const Value& v) noexcept {
    return std::holds_alternative<Whole>(v) || std::holds_alternative<double>(v);
}
bool is_nat_exp(const Value& v) noexcept { return std::holds_alternative<NatExp>(v); }
bool is_root(const Value& v) noexcept { return std::holds_alternative<Root>(v); }
bool is_logarithm(const Value& v) noexcept { return std::holds_alternative<Logarithm>(v); }

}  // namespace math_lib
