// quotient, remainder, gcd and lcm against Python's //, %, math.gcd and math.lcm: the tables in
// tests/oracle were written by tools/gen_oracle_tables.py from Python's own results.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;

namespace {

const std::optional<Value> none;
using test_support::same_bits;
const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();

Whole w(const char* decimal) { return *Whole::from_decimal(decimal); }
double r(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct WholeRow {
    const char* a;
    const char* b;
    std::optional<const char*> quotient;  // none for a zero divisor
    std::optional<const char*> remainder;
    const char* gcd;
    const char* lcm;
};

std::optional<Value> whole_or_none(std::optional<const char*> decimal) {
    if (!decimal) return std::nullopt;
    return Value(w(*decimal));
}

// Two wholes: exact results of any size, the remainder with the divisor's sign, gcd and lcm never
// negative. Every pair of the edges 0, +-1, +-2^63, +-2^64 and their neighbours, and random
// operands of up to 10,000 bits with common factors.
TEST(FloorDivision, WholesAsPythonsIntegers) {
    const std::vector<WholeRow> rows = {
#include "oracle/whole_division.inc"
    };
    for (const WholeRow& row : rows) {
        const Value a = w(row.a);
        const Value b = w(row.b);
        const std::string operands =
            std::string(row.a).substr(0, 40) + ", " + std::string(row.b).substr(0, 40);
        EXPECT_TRUE(same_bits(quotient(a, b), whole_or_none(row.quotient))) << "quotient(" << operands << ")";
        EXPECT_TRUE(same_bits(math_lib::remainder(a, b), whole_or_none(row.remainder)))
            << "remainder(" << operands << ")";
        EXPECT_TRUE(same_bits(gcd(a, b), Value(w(row.gcd)))) << "gcd(" << operands << ")";
        EXPECT_TRUE(same_bits(lcm(a, b), Value(w(row.lcm)))) << "lcm(" << operands << ")";
    }
}

struct RealRow {
    Value a;
    Value b;
    std::optional<Value> quotient;
    std::optional<Value> remainder;
};

// A real on either side: CPython's float // and %, bit for bit, over the signed zeros, the
// subnormals, the largest reals, infinities and NaN, and wholes beside reals (which Python turns
// into floats first).
TEST(FloorDivision, RealsAsCPythonsFloats) {
    const std::vector<RealRow> rows = {
#include "oracle/real_floor_division.inc"
    };
    for (const RealRow& row : rows) {
        EXPECT_TRUE(same_bits(quotient(row.a, row.b), row.quotient))
            << "quotient(" << describe(row.a) << ", " << describe(row.b) << ") gave "
            << describe(quotient(row.a, row.b)) << ", expected " << describe(row.quotient);
        EXPECT_TRUE(same_bits(math_lib::remainder(row.a, row.b), row.remainder))
            << "remainder(" << describe(row.a) << ", " << describe(row.b) << ") gave "
            << describe(math_lib::remainder(row.a, row.b)) << ", expected " << describe(row.remainder);
    }
}

// Records count by their numerical value and give reals; text, zero divisors of every kind and
// wholes beyond the reals beside a real give none.
TEST(FloorDivision, RecordsAndRefusals) {
    const Value text = Text{"7"};
    const Whole beyond_reals = *Whole::pow(2, 1100);
    const std::vector<RealRow> rows = {
        {NatExp(75, -1), 2, Value(3.0), Value(1.5)},
        {7, NatExp(2, 0), Value(3.0), Value(1.0)},  // a record with whole fields still gives reals
        {NatExp(-7, 0), NatExp(2, 0), Value(-4.0), Value(1.0)},
        {Root(49, 2), 2, Value(3.0), Value(1.0)},
        {Logarithm(8, 2), -2, Value(-2.0), Value(-1.0)},
        {7, 0, none, none},
        {7.0, -0.0, none, none},
        {7, NatExp(0, 5), none, none},
        {7, Logarithm(1, 10), none, none},
        {7, Root(-4, 2), none, none},  // a divisor without a value
        {Root(-4, 2), 2, none, none},
        {text, 2, none, none},
        {2, text, none, none},
        {beyond_reals, 2.0, none, none},
        {2.0, beyond_reals, none, none},
        // Two wholes stay exact, however large.
        {beyond_reals, 3,
         Value(w("4527661763497952830924504761197555928678312823105815165828398899092710309180806162401797361"
                 "0691868640995260876512824611583462418477449766570518494476002095739619211664687967772609547"
                 "1472156024358894572017540772550426614525737665218445176201073436012692525324410673299503162"
                 "8001356372041028049291812394552822488382982930184248055125")),
         Value(Whole(1))},
    };
    for (const RealRow& row : rows) {
        EXPECT_TRUE(same_bits(quotient(row.a, row.b), row.quotient))
            << "quotient(" << describe(row.a) << ", " << describe(row.b) << ") gave "
            << describe(quotient(row.a, row.b));
        EXPECT_TRUE(same_bits(math_lib::remainder(row.a, row.b), row.remainder))
            << "remainder(" << describe(row.a) << ", " << describe(row.b) << ") gave "
            << describe(math_lib::remainder(row.a, row.b));
    }
}

// Floor division of large wholes holds its identity: a = q * b + r, r of b's sign and smaller.
TEST(FloorDivision, LargeWholesKeepTheIdentity) {
    const Whole big = *(*Whole::pow(3, 4000) - *Whole::pow(2, 5000));
    for (const Whole& a : {big, *(Whole() - big), *Whole::pow(2, 10000), Whole(-1)}) {
        for (const Whole& b : {*Whole::pow(7, 300), *(Whole() - *Whole::pow(7, 300)), Whole(3), Whole(-3)}) {
            const Whole q = std::get<Whole>(*quotient(a, b));
            const Whole rem = std::get<Whole>(*math_lib::remainder(a, b));
            EXPECT_TRUE(*(*(q * b) + rem) == a);
            EXPECT_TRUE(rem.sign() == 0 || rem.sign() == b.sign());
            EXPECT_LT(rem.bit_length(), b.bit_length() + 1);
            EXPECT_TRUE((rem.sign() < 0 ? *(Whole() - rem) : rem) < (b.sign() < 0 ? *(Whole() - b) : b));
        }
    }
}

// gcd and lcm take two wholes only; an lcm beyond the bound has none.
TEST(Divisors, OtherKindsAndTheBound) {
    const Whole near_bound = *Whole::pow(2, max_whole_bits - 1);
    const Whole odd_near_bound = *Whole::pow(3, 2'000'000);
    struct Row {
        Value a, b;
        std::optional<Value> gcd, lcm;
    };
    const std::vector<Row> rows = {
        {12, 18, Value(6), Value(36)},
        {4.0, 6, none, none},  // a real, even with a whole value
        {4, 6.0, none, none},
        {NatExp(4, 0), 6, none, none},
        {Text{"4"}, 6, none, none},
        {near_bound, near_bound, Value(near_bound), Value(near_bound)},
        {near_bound, 3, Value(1), none},  // 3 x 2^(bound - 1) has one bit more than the bound
        {near_bound, odd_near_bound, Value(1), none},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(same_bits(gcd(row.a, row.b), row.gcd)) << "gcd(" << describe(row.a).substr(0, 40) << ")";
        EXPECT_TRUE(same_bits(lcm(row.a, row.b), row.lcm)) << "lcm(" << describe(row.a).substr(0, 40) << ")";
    }
}

}  // namespace
