#include "math_lib/detail/source_format.hpp"

namespace math_lib::detail {

// Records do not take part in arithmetic yet: no result.
std::optional<Value> summ_with_record(const Value&, const Value&) { return std::nullopt; }
std::optional<Value> difference_with_record(const Value&, const Value&) { return std::nullopt; }
std::optional<Value> multiply_with_record(const Value&, const Value&) { return std::nullopt; }
std::optional<Value> divide_with_record(const Value&, const Value&) { return std::nullopt; }
std::optional<Value> power_of_record(const Value&, double) { return std::nullopt; }

}  // namespace math_lib::detail
