// The operations and why_no_result answer from one order of checks: over operands of every kind,
// an operation's shortcuts give the result of its order of checks, and there is a reason exactly
// where there is no result; apply gives each operation's result by its Operation.

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

using Binary = std::optional<Value> (*)(const Value&, const Value&);
using BinaryOutcome = detail::Outcome<Value> (*)(const Value&, const Value&);
using Unary = std::optional<Value> (*)(const Value&);
using UnaryOutcome = detail::Outcome<Value> (*)(const Value&);

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Reals at the edges of IEEE 754, wholes on both sides of 64 bits and of the reals, and records
// with and without a value.
const std::vector<Value>& operands() {
    static const std::vector<Value> all = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.5,
        -2.5,
        3.0,
        2.0,  // outside the domain of asin and acos
        1e308,
        5e-324,
        inf,
        -inf,
        nan,
        Whole(0),
        Whole(1),
        Whole(-1),
        Whole(2),
        Whole(-8),
        Whole(3),
        Whole(std::numeric_limits<std::int64_t>::max()),
        Whole(std::numeric_limits<std::int64_t>::min()),
        *Whole::pow(2, 64),
        *(Whole() - *Whole::pow(3, 50)),
        *Whole::pow(2, 1100),
        *Whole::pow(2, max_whole_bits - 1),  // one more bit in a product or multiple leaves the bound
        Whole(710),  // whose exponential passes the largest real
        NatExp(5, 3),
        NatExp(-2, 3),
        NatExp(0, 3),
        NatExp(1.5, -2),
        NatExp(1, 400),
        NatExp(-2, 0.5),
        Root(2, 2),
        Root(-8, 3),
        Root(-4, 2),
        Root(9, 0),
        Root(0, -2),
        Logarithm(8, 2),
        Logarithm(8, 2, 3),
        Logarithm(1, 2),
        Logarithm(0, 2),
        Logarithm(8, 1),
        Text{"abc"},
    };
    return all;
}

// The same value: the same kind, and the same bits for a real (NaN included).
bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    if (const Whole* w = std::get_if<Whole>(&a))
        return *w == std::get<Whole>(b);  // no million digits written
    return to_string(a) == to_string(b);
}

std::string agreement(const std::optional<Value>& result, detail::Outcome<Value> outcome,
                      std::optional<NoResult> why) {
    if (result.has_value() != static_cast<bool>(outcome))
        return "the shortcut and the order of checks differ";
    if (result && !same(*result, *outcome))
        return "results differ: " + to_string(*result) + ", " + to_string(*outcome);
    if (result.has_value() == why.has_value()) return "a reason must stand exactly for no result";
    return "";
}

std::string apply_agrees(const std::optional<Value>& applied, const std::optional<Value>& result) {
    if (applied.has_value() != result.has_value()) return "apply and the operation differ";
    if (applied && !same(*applied, *result))
        return "results differ: " + to_string(*applied) + ", " + to_string(*result);
    return "";
}

struct BinaryOperation {
    Operation op;
    Binary public_op;
    BinaryOutcome outcome;
};

TEST(OperationOutcome, BinaryOperationsAgreeWithTheirReasons) {
    const BinaryOperation operations[] = {
        {Operation::summ, summ, detail::summ_outcome},
        {Operation::difference, difference, detail::difference_outcome},
        {Operation::multiply, multiply, detail::multiply_outcome},
        {Operation::divide, divide, detail::divide_outcome},
        {Operation::power, power, detail::power_outcome},
        {Operation::root, root, detail::root_outcome},
        {Operation::exact_power, exact_power, detail::exact_power_outcome},
        {Operation::quotient, quotient, detail::quotient_outcome},
        {Operation::remainder, math_lib::remainder, detail::remainder_outcome},
        {Operation::gcd, gcd, detail::gcd_outcome},
        {Operation::lcm, lcm, detail::lcm_outcome},
    };
    for (const BinaryOperation& o : operations) {
        for (const Value& a : operands()) {
            for (const Value& b : operands()) {
                const std::optional<Value> result = o.public_op(a, b);
                const std::string fault = agreement(result, o.outcome(a, b), why_no_result(o.op, a, b));
                EXPECT_EQ(fault, "") << "operation " << static_cast<int>(o.op) << " of " << a << " and " << b;
                EXPECT_EQ(apply_agrees(apply(o.op, a, b), result), "")
                    << "apply of operation " << static_cast<int>(o.op) << " to " << a << " and " << b;
            }
        }
    }
}

struct UnaryOperation {
    Operation op;
    Unary public_op;
    UnaryOutcome outcome;
};

TEST(OperationOutcome, UnaryOperationsAgreeWithTheirReasons) {
    const UnaryOperation operations[] = {
        {Operation::negate, negate, detail::negate_outcome},
        {Operation::factorial, factorial, detail::factorial_outcome},
        {Operation::sin, math_lib::sin, detail::sin_outcome},
        {Operation::cos, math_lib::cos, detail::cos_outcome},
        {Operation::abs, math_lib::abs, detail::abs_outcome},
        {Operation::tan, math_lib::tan, detail::tan_outcome},
        {Operation::asin, math_lib::asin, detail::asin_outcome},
        {Operation::acos, math_lib::acos, detail::acos_outcome},
        {Operation::atan, math_lib::atan, detail::atan_outcome},
        {Operation::exp, math_lib::exp, detail::exp_outcome},
        {Operation::ln, math_lib::ln, detail::ln_outcome},
    };
    for (const UnaryOperation& o : operations) {
        for (const Value& a : operands()) {
            const std::optional<Value> result = o.public_op(a);
            const std::string fault = agreement(result, o.outcome(a), why_no_result(o.op, a));
            EXPECT_EQ(fault, "") << "operation " << static_cast<int>(o.op) << " of " << a;
            // A unary operation ignores the second operand, whatever it is.
            EXPECT_EQ(apply_agrees(apply(o.op, a, Text{"x"}), result), "")
                << "apply of operation " << static_cast<int>(o.op) << " to " << a;
        }
    }
}

}  // namespace
