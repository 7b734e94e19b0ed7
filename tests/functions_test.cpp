// abs, and the functions tan, asin, acos, atan (in degrees), exp and ln: the platform's functions
// against Python's math on this machine (tests/oracle, written by tools/gen_oracle_tables.py), the
// degrees through the one factor of sin and cos, and the refusals of each.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/constants.hpp"
#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;

namespace {

const std::optional<Value> none;
using test_support::same_bits;
const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();

double r(std::uint64_t bits) { return std::bit_cast<double>(bits); }

using Function = std::optional<Value> (*)(const Value&);

Function function_named(const std::string& name) {
    if (name == "tan") return math_lib::tan;
    if (name == "asin") return math_lib::asin;
    if (name == "acos") return math_lib::acos;
    if (name == "atan") return math_lib::atan;
    if (name == "exp") return math_lib::exp;
    return math_lib::ln;
}

struct OracleRow {
    const char* name;
    double x;
    double expected;
};

// The platform's tan, asin, acos, atan, exp and log decide these rows, as its pow, log, sin and
// cos decide theirs elsewhere: Python's math on this machine wrote them.
TEST(Functions, PlatformFunctionsAsPythonsMath) {
    const std::vector<OracleRow> rows = {
#include "oracle/functions.inc"
    };
    for (const OracleRow& row : rows) {
        const std::optional<Value> got = function_named(row.name)(row.x);
        EXPECT_TRUE(same_bits(got, Value(row.expected)))
            << row.name << "(" << describe(Value(row.x)) << ") gave " << describe(got) << ", expected "
            << describe(Value(row.expected));
    }
}

struct Row {
    const char* name;
    Value operand;
    std::optional<Value> expected;
};

// Wholes and records by their real value; the domains; overflow as power has it; NaN and the
// infinities.
TEST(Functions, OperandsOfEveryKindAndRefusals) {
    const Value text = Text{"1"};
    const Whole beyond_reals = *Whole::pow(2, 1100);
    const std::vector<Row> rows = {
        {"tan", 45, Value(0.9999999999999999)},
        {"tan", 90, Value(1.633123935319537e+16)},  // no angle is exactly a pole
        {"tan", NatExp(45, 0), Value(0.9999999999999999)},
        {"tan", inf, Value(nan_)},
        {"tan", nan_, Value(nan_)},
        {"tan", text, none},
        {"tan", beyond_reals, none},
        {"tan", Logarithm(0, 2), none},
        {"asin", 1, Value(90.0)},
        {"asin", 0.5, Value(30.000000000000004)},
        {"asin", Root(4, 2), none},  // 2.0, outside the domain
        {"asin", 2, none},
        {"asin", 1.0000000000000002, none},
        {"asin", -inf, none},
        {"asin", nan_, Value(nan_)},
        {"asin", text, none},
        {"acos", -1, Value(180.0)},
        {"acos", 0.5, Value(60.00000000000001)},
        {"acos", -2, none},
        {"acos", inf, none},
        {"atan", 1, Value(45.0)},
        {"atan", inf, Value(90.0)},
        {"atan", beyond_reals, none},
        {"atan", text, none},
        {"exp", 1, Value(e)},
        {"exp", 0, Value(1.0)},
        {"exp", 710, none},  // beyond the largest real, as power(e, 710) has no result
        {"exp", 1e308, none},
        {"exp", inf, Value(inf)},
        {"exp", -inf, Value(0.0)},
        {"exp", nan_, Value(nan_)},
        {"exp", NatExp(1, 0), Value(e)},
        {"exp", text, none},
        {"ln", e, Value(1.0)},
        {"ln", 1, Value(0.0)},
        {"ln", 0, none},
        {"ln", 0.0, none},
        {"ln", -0.0, none},
        {"ln", -1, none},
        {"ln", -inf, none},
        {"ln", inf, Value(inf)},
        {"ln", nan_, Value(nan_)},
        {"ln", beyond_reals, none},  // a whole number is first a real
        {"ln", NatExp(1, 2), Value(4.605170185988092)},
        {"ln", text, none},
    };
    for (const Row& row : rows) {
        const std::optional<Value> got = function_named(row.name)(row.operand);
        EXPECT_TRUE(same_bits(got, row.expected))
            << row.name << "(" << describe(row.operand).substr(0, 40) << ") gave " << describe(got)
            << ", expected " << describe(row.expected);
    }
}

// abs keeps the kind as negate does; its sign bit is cleared, also a NaN's.
TEST(Abs, ByTheRulesOfNegate) {
    const Whole two_63 = *Whole::pow(2, 63);
    const Whole big = *Whole::pow(3, 5000);
    struct AbsRow {
        Value operand;
        std::optional<Value> expected;
    };
    const std::vector<AbsRow> rows = {
        {-5, Value(5)},
        {5, Value(5)},
        {0, Value(0)},
        {Whole(std::numeric_limits<std::int64_t>::min()), Value(two_63)},  // leaves the word
        {*(Whole() - big), Value(big)},
        {big, Value(big)},
        {-2.5, Value(2.5)},
        {-0.0, Value(0.0)},
        {-inf, Value(inf)},
        {NatExp(-2, 3), Value(NatExp(2, 3))},
        {NatExp(-2.5, -3), Value(NatExp(2.5, -3))},
        {NatExp(2, -3), Value(NatExp(2, -3))},
        {Logarithm(0.125, 2), Value(3.0)},
        {Root(4, 2), Value(2.0)},
        {Root(-4, 2), none},
        {Text{"-1"}, none},
    };
    for (const AbsRow& row : rows) {
        const std::optional<Value> got = math_lib::abs(row.operand);
        EXPECT_TRUE(same_bits(got, row.expected))
            << "abs(" << describe(row.operand).substr(0, 40) << ") gave " << describe(got).substr(0, 40);
    }
    const std::optional<Value> nan_abs = math_lib::abs(-nan_);
    ASSERT_TRUE(nan_abs);
    EXPECT_FALSE(std::signbit(std::get<double>(*nan_abs)));
}

// The constants are the reals nearest pi and e.
TEST(Constants, TheRealsNearestPiAndE) {
    static_assert(pi == 3.141592653589793);
    static_assert(e == 2.718281828459045);
    EXPECT_TRUE(same_bits(math_lib::cos(180), Value(-1.0)));
    EXPECT_TRUE(same_bits(math_lib::ln(e), Value(1.0)));
}

}  // namespace
