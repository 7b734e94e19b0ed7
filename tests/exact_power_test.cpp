// exact_power against Python's ** for ints (tests/oracle, written by tools/gen_oracle_tables.py),
// its NatExps of whole fields, its bound, and its handing every other pair to power.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;
using test_support::same;

namespace {

// Both tests walk a table of rows, call exact_power on each and compare with same, where none
// stands for an expected refusal. The first table is generated and holds whole numbers only; the
// second is written by hand and covers records, the size limit and the pairs left to power.
const std::optional<Value> none;

// Base and power are decimal text, so a row can hold numbers too large for an integer literal.
struct PowerRow {
    const char* base;
    int k;
    const char* power;
};

TEST(ExactPower, WholesAsPythonsIntegers) {
    const std::vector<PowerRow> rows = {
#include "oracle/exact_power.inc"
    };
    for (const PowerRow& row : rows) {
        const Value base = *Whole::from_decimal(row.base);
        const std::optional<Value> got = exact_power(base, row.k);
        EXPECT_TRUE(same(got, Value(*Whole::from_decimal(row.power))))
            << "exact_power(" << std::string(row.base).substr(0, 40) << ", " << row.k << ")";
    }
}

TEST(ExactPower, RecordsBoundsAndOtherPairs) {
    // This has max_whole_bits - 1 bits, so it fits, but its square, 2^(2 * max_whole_bits - 4),
    // does not.
    const Whole near_bound = *Whole::pow(2, max_whole_bits - 2);
    const Whole beyond_64_bits = *Whole::pow(2, 64);
    struct Row {
        Value base, pwr;
        std::optional<Value> expected;
    };
    // Huge exponents are fine while the result stays small: -1 to the even 2^64 is 1, and to the
    // odd 2^64 + 1 is -1. By contrast 2^max_whole_bits needs one bit more than the bound. For a
    // NatExp the first field is raised and the exponent multiplied, so 2e3 to the 100 has exponent
    // 300.
    const std::vector<Row> rows = {
        {2, 64, Value(*Whole::pow(2, 64))},
        {NatExp(2, 3), 2, Value(NatExp(4, 6))},
        {NatExp(-2, -3), 3, Value(NatExp(-8, -9))},
        {NatExp(5, 7), 0, Value(NatExp(1, 0))},
        {NatExp(2, 3), 100, Value(NatExp(*Whole::pow(2, 100), 300))},
        {NatExp(1, 1), beyond_64_bits, Value(NatExp(1, *Whole::pow(2, 64)))},  // an exponent beyond 64 bits
        {-1, beyond_64_bits, Value(1)},
        {-1, *(beyond_64_bits + Whole(1)), Value(-1)},
        {0, beyond_64_bits, Value(0)},
        // Beyond the bound: the whole, either field of a NatExp.
        {2, Whole(max_whole_bits), none},
        {2, beyond_64_bits, none},
        {NatExp(near_bound, 1), 2, none},
        {NatExp(2, near_bound), near_bound, none},
        // Every other pair is power's.
        {2, -1, Value(0.5)},
        {2, 3.0, Value(8.0)},
        {2.0, 3, Value(8.0)},
        {NatExp(2, 3), -1, Value(NatExp(0.5, -3))},
        {NatExp(2.0, 3), 2, Value(NatExp(4.0, 6))},
        {Root(2, 2), 4, Value(Root(2, 0.5))},
        {Text{"2"}, 2, none},
        {0, -1, none},
    };
    for (const Row& row : rows) {
        const std::optional<Value> got = exact_power(row.base, row.pwr);
        // Descriptions are cut short because some operands run to a huge number of digits.
        EXPECT_TRUE(same(got, row.expected))
            << "exact_power(" << describe(row.base).substr(0, 40) << ", " << describe(row.pwr).substr(0, 40)
            << ") gave " << describe(got).substr(0, 60);
    }
}

}  // namespace
