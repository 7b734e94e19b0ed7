// Every operation on Values built from fuzz bytes (all kinds; reals of every bit pattern; whole
// numbers small, large and at the bound): a Value or no result, never an exception. Where both
// operands are reals the result is the IEEE 754 operation's.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "fuzz_check.hpp"
#include "fuzz_values.hpp"
#include "math_lib/operations.hpp"

namespace {

using math_lib::Number;
using math_lib::Value;
using math_lib::Whole;

using fuzz_support::Bytes;

// Whole numbers up to the bound and a little past it.
constexpr std::uint64_t power_bound = math_lib::max_whole_bits + 16;

Value value(Bytes& in) {
    return fuzz_support::value(in, power_bound, [](Bytes&) { return std::string("x"); });
}

// Equal, or shown alike where a NaN field makes == false; the text only then, as writing a
// number of millions of bits in decimal takes long.
bool same_value(const Value& p, const Value& q) {
    return p == q || math_lib::to_string(p) == math_lib::to_string(q);
}

bool same_real(const std::optional<Value>& r, double expected) {
    if (!r || !std::holds_alternative<double>(*r)) return false;
    const double x = std::get<double>(*r);
    if (std::isnan(expected)) return std::isnan(x);
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    const Value a = value(in);
    const Value b = value(in);
    try {
        const std::optional<Value> results[] = {
            math_lib::summ(a, b),   math_lib::difference(a, b), math_lib::multiply(a, b),
            math_lib::divide(a, b), math_lib::power(a, b),      math_lib::root(a, b),
            math_lib::factorial(a), math_lib::sin(a),           math_lib::cos(a),
        };
        // Every operation without a result has a reason (asked only then: asking recomputes).
        constexpr math_lib::Operation operations[] = {
            math_lib::Operation::summ,      math_lib::Operation::difference, math_lib::Operation::multiply,
            math_lib::Operation::divide,    math_lib::Operation::power,      math_lib::Operation::root,
            math_lib::Operation::factorial, math_lib::Operation::sin,        math_lib::Operation::cos,
        };
        for (std::size_t i = 0; i < std::size(operations); ++i)
            FUZZ_CHECK(results[i] || math_lib::why_no_result(operations[i], a, b));
        // The later operations, by their Operation: a reason wherever there is no result, and floor
        // division of two wholes keeps a = q * b + r with r of b's sign.
        constexpr math_lib::Operation later[] = {
            math_lib::Operation::exact_power, math_lib::Operation::quotient, math_lib::Operation::remainder,
            math_lib::Operation::gcd,         math_lib::Operation::lcm,      math_lib::Operation::abs,
            math_lib::Operation::tan,         math_lib::Operation::asin,     math_lib::Operation::acos,
            math_lib::Operation::atan,        math_lib::Operation::exp,      math_lib::Operation::ln,
        };
        for (const math_lib::Operation op : later)
            FUZZ_CHECK(math_lib::apply(op, a, b) || math_lib::why_no_result(op, a, b));
        if (std::holds_alternative<Whole>(a) && std::holds_alternative<Whole>(b) &&
            !std::get<Whole>(b).is_zero()) {
            const Whole q = std::get<Whole>(*math_lib::quotient(a, b));
            const Whole r = std::get<Whole>(*math_lib::remainder(a, b));
            FUZZ_CHECK(*(*(q * std::get<Whole>(b)) + r) == std::get<Whole>(a));
            FUZZ_CHECK(r.sign() == 0 || r.sign() == std::get<Whole>(b).sign());
        }
        // root always gives a real; sin and cos too.
        for (const int i : {5, 7, 8}) FUZZ_CHECK(!results[i] || std::holds_alternative<double>(*results[i]));
        FUZZ_CHECK(!results[6] || std::holds_alternative<Whole>(*results[6]));
        const double* x = std::get_if<double>(&a);
        const double* y = std::get_if<double>(&b);
        if (x && y) {
            FUZZ_CHECK(same_real(results[0], *x + *y));
            FUZZ_CHECK(same_real(results[1], *x - *y));
            FUZZ_CHECK(same_real(results[2], *x * *y));
            FUZZ_CHECK(*y == 0.0 ? !results[3] : same_real(results[3], *x / *y));
            if (results[4]) FUZZ_CHECK(same_real(results[4], std::pow(*x, *y)));
            const bool refused = (*x == 0.0 && *y < 0.0) ||
                                 (std::isfinite(*x) && std::isfinite(*y) &&
                                  ((*x < 0.0 && std::trunc(*y) != *y) || std::isinf(std::pow(*x, *y))));
            FUZZ_CHECK(refused == !results[4]);
        }
        // Whole numbers are exact: (a + b) - b is a again.
        const Whole* wa = std::get_if<Whole>(&a);
        const Whole* wb = std::get_if<Whole>(&b);
        if (wa && wb && results[0]) {
            const std::optional<Value> back = math_lib::difference(*results[0], b);
            FUZZ_CHECK(back && std::get<Whole>(*back) == *wa);
        }
        // negate is multiply by the whole -1 (a NaN's sign aside, which negate flips), and twice is
        // the value itself. Equal values hash alike.
        const std::optional<Value> negated = math_lib::negate(a);
        const std::optional<Value> times_minus_one = math_lib::multiply(Whole(-1), a);
        FUZZ_CHECK(negated.has_value() == times_minus_one.has_value());
        if (negated && !(x && std::isnan(*x))) FUZZ_CHECK(same_value(*negated, *times_minus_one));
        if (negated && (std::holds_alternative<Whole>(a) || std::holds_alternative<math_lib::NatExp>(a)))
            FUZZ_CHECK(same_value(*math_lib::negate(*negated), a));
        const std::hash<Value> hash;
        if (a == b) FUZZ_CHECK(hash(a) == hash(b));
        if (results[0]) {
            const std::optional<Value> reversed = math_lib::summ(b, a);
            if (results[0] == reversed) FUZZ_CHECK(hash(*results[0]) == hash(*reversed));
        }
        for (const Value* v : {&a, &b}) {
            if (const auto* e = std::get_if<math_lib::NatExp>(v)) (void)e->numerical();
            if (const auto* r = std::get_if<math_lib::Root>(v)) (void)r->numerical();
            if (const auto* l = std::get_if<math_lib::Logarithm>(v)) (void)l->numerical();
        }
    } catch (...) {
        FUZZ_CHECK(false && "an operation threw");
    }
    return 0;
}
