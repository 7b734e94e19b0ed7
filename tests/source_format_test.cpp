// The six operations on NatExp, Root and Logarithm operands: which pairs stay records, with which
// fields of which kind, and which become reals or no result.

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::check_rows;
using test_support::describe;
using test_support::none;
using test_support::same;

namespace {

const double nan_ = std::numeric_limits<double>::quiet_NaN();
const Value t = Text{"abc"};
const Whole beyond_reals = *Whole::pow(10, 400);
const Whole two_53_plus_1 = *Whole::from_decimal("9007199254740993");

TEST(SourceFormat, Summ) {
    check_rows({
        // Text decides first, on either side.
        {"summ", summ, t, NatExp(1, 1), none},
        {"summ", summ, NatExp(1, 2), t, none},
        {"summ", summ, Root(9, 2), t, none},
        {"summ", summ, Logarithm(8, 2), t, none},
        // A Number and a record: a real.
        {"summ", summ, 5, NatExp(1, 2), Value(105.0)},
        {"summ", summ, NatExp(1, 2), 5, Value(105.0)},
        {"summ", summ, 1, Root(9, 2), Value(4.0)},
        {"summ", summ, Root(9, 2), 1, Value(4.0)},
        {"summ", summ, Logarithm(8, 2), 1, Value(4.0)},
        {"summ", summ, 1, Logarithm(8, 2), Value(4.0)},
        // Records of different kinds, and two Roots: a real.
        {"summ", summ, NatExp(1, 2), Root(9, 2), Value(103.0)},
        {"summ", summ, NatExp(1, 2), Logarithm(8, 2), Value(103.0)},
        {"summ", summ, Root(9, 2), NatExp(1, 1), Value(13.0)},
        {"summ", summ, Root(4, 2), Root(9, 2), Value(5.0)},
        {"summ", summ, Root(9, 2), Logarithm(8, 2), Value(6.0)},
        {"summ", summ, Logarithm(8, 2), NatExp(1, 1), Value(13.0)},
        {"summ", summ, Logarithm(8, 2), Root(9, 2), Value(6.0)},
        // Where a real is needed and there is none.
        {"summ", summ, Logarithm(0, 2), 1, none},
        {"summ", summ, 1, Root(9, 0), none},
        {"summ", summ, NatExp(2, 308), 1, none},
        {"summ", summ, beyond_reals, Root(4, 2), none},
        // Two NatExps: aligned to the smaller power, exact in whole fields, in either order.
        {"summ", summ, NatExp(15, 3), NatExp(2, 1), Value(NatExp(1502, 1))},
        {"summ", summ, NatExp(2, 1), NatExp(15, 3), Value(NatExp(1502, 1))},
        {"summ", summ, NatExp(1, 2), NatExp(3, 2), Value(NatExp(4, 2))},
        {"summ", summ, NatExp(1, -1), NatExp(1, -3), Value(NatExp(101, -3))},
        {"summ", summ, NatExp(1, 400), NatExp(1, 0),
         Value(NatExp(*(beyond_reals + 1), 0))},  // no real needed
        // A real field or power makes the scaled val real; the smaller power is kept as it was.
        {"summ", summ, NatExp(1.5, 2), NatExp(1, 1), Value(NatExp(16.0, 1))},
        {"summ", summ, NatExp(1, 2.0), NatExp(1, 1), Value(NatExp(11.0, 1))},
        {"summ", summ, NatExp(1, 1), NatExp(1, 2.0), Value(NatExp(11.0, 1))},
        {"summ", summ, NatExp(1, 2), NatExp(3, 2.0),
         Value(NatExp(4.0, 2.0))},  // equal by value: first branch
        // A power of ten beyond the bound, or beyond the reals, has no result.
        {"summ", summ, NatExp(1, 1'000'000'000'000), NatExp(1, 0), none},
        {"summ", summ, NatExp(1, 0), NatExp(1, 1'000'000'000'000), none},
        {"summ", summ, NatExp(1.0, 400.0), NatExp(1, 0), none},
        {"summ", summ, NatExp(1, nan_), NatExp(1, 2), Value(NatExp(nan_, nan_))},
        // Two Logarithms: only of one value to one base, compared by value.
        {"summ", summ, Logarithm(8, 2, 1), Logarithm(8, 2, 2), Value(Logarithm(8, 2, 3))},
        {"summ", summ, Logarithm(8, 2, 1), Logarithm(8.0, 2.0, 0.5), Value(Logarithm(8, 2, 1.5))},
        {"summ", summ, Logarithm(8, 2), Logarithm(4, 2), none},
        {"summ", summ, Logarithm(8, 2), Logarithm(8, 4), none},
        {"summ", summ, Logarithm(-1, 2), Logarithm(-1, 2), Value(Logarithm(-1, 2, 2))},  // no real needed
    });
}

TEST(SourceFormat, Difference) {
    check_rows({
        {"difference", difference, t, NatExp(1, 1), none},
        {"difference", difference, NatExp(1, 1), t, none},
        {"difference", difference, 5, NatExp(1, 2), Value(-95.0)},
        {"difference", difference, NatExp(1, 2), 5, Value(95.0)},
        {"difference", difference, Root(9, 2), Root(4, 2), Value(1.0)},
        {"difference", difference, Logarithm(8, 2), Root(4, 2), Value(1.0)},
        {"difference", difference, NatExp(15, 3), NatExp(2, 1), Value(NatExp(1498, 1))},
        {"difference", difference, NatExp(2, 1), NatExp(15, 3), Value(NatExp(-1498, 1))},
        {"difference", difference, NatExp(3, 2), NatExp(3, 2), Value(NatExp(0, 2))},
        {"difference", difference, NatExp(1, 2), NatExp(1, 2.5), Value(NatExp(-2.1622776601683795, 2))},
        {"difference", difference, Logarithm(8, 2, 3), Logarithm(8, 2, 1), Value(Logarithm(8, 2, 2))},
        {"difference", difference, Logarithm(8, 2), Logarithm(8, 10), none},
        {"difference", difference, Logarithm(8, 2), Logarithm(9, 2), none},
    });
}

TEST(SourceFormat, Multiply) {
    check_rows({
        {"multiply", multiply, t, Root(2, 2), none},
        {"multiply", multiply, Root(2, 2), t, none},
        {"multiply", multiply, NatExp(2, 5), t, none},
        {"multiply", multiply, Logarithm(8, 2), t, none},
        // A Number times a NatExp keeps the NatExp; the other way round gives a real.
        {"multiply", multiply, 3, NatExp(2, 5), Value(NatExp(6, 5))},
        {"multiply", multiply, 2.5, NatExp(2, 5), Value(NatExp(5.0, 5))},
        {"multiply", multiply, beyond_reals, NatExp(2, 1), Value(NatExp(*(beyond_reals * 2), 1))},
        {"multiply", multiply, NatExp(2, 5), 3, Value(600000.0)},
        {"multiply", multiply, 2, Root(9, 2), Value(6.0)},
        {"multiply", multiply, 2, Logarithm(8, 2), Value(6.0)},
        {"multiply", multiply, Root(9, 2), 2, Value(6.0)},
        {"multiply", multiply, Logarithm(8, 2), 2, Value(6.0)},
        // Two NatExps multiply their vals and add their powers.
        {"multiply", multiply, NatExp(2, 3), NatExp(4, 5), Value(NatExp(8, 8))},
        {"multiply", multiply, NatExp(2, 3), NatExp(0.5, 1.0), Value(NatExp(1.0, 4.0))},
        // Records of different kinds: a real.
        {"multiply", multiply, NatExp(1, 1), Root(9, 2), Value(30.0)},
        {"multiply", multiply, NatExp(1, 1), Logarithm(8, 2), Value(30.0)},
        {"multiply", multiply, Root(9, 2), NatExp(1, 1), Value(30.0)},
        {"multiply", multiply, Root(9, 2), Logarithm(8, 2), Value(9.0)},
        {"multiply", multiply, Logarithm(8, 2), NatExp(1, 1), Value(30.0)},
        {"multiply", multiply, Logarithm(8, 2), Root(9, 2), Value(9.0)},
        // Roots of one degree (by value) stay a Root; other Roots give a real.
        {"multiply", multiply, Root(2, 2), Root(8, 2), Value(Root(16, 2))},
        {"multiply", multiply, Root(2, 2), Root(8, 2.0), Value(Root(16, 2))},
        {"multiply", multiply, Root(2, 2), Root(8, 3), Value(2.8284271247461903)},
        // i sqrt(2) x i sqrt(8) is -4: two Roots without a real value give no Root with one. With
        // one of them real the product keeps the rule, and has no real value either.
        {"multiply", multiply, Root(-2, 2), Root(-8, 2), none},
        {"multiply", multiply, Root(-2, 2), Root(8, 2), Value(Root(-16, 2))},
        {"multiply", multiply, Root(8, 2), Root(-2, 2), Value(Root(-16, 2))},
        // Two Logarithms give a real, whatever their bases.
        {"multiply", multiply, Logarithm(8, 2), Logarithm(4, 2), Value(6.0)},
        {"multiply", multiply, Logarithm(8, 2), Logarithm(100, 10), Value(6.0)},
        // Where a real is needed and there is none.
        {"multiply", multiply, 2, Root(9, 0), none},
        {"multiply", multiply, Logarithm(0, 2), Logarithm(4, 2), none},
    });
}

TEST(SourceFormat, DivideLooksAtTheDivisorFirst) {
    check_rows({
        // The divisor decides before the dividend: text, zero, a record whose value is zero or
        // that has no value.
        {"divide", divide, NatExp(1, 2), t, none},
        {"divide", divide, NatExp(1, 2), 0, none},
        {"divide", divide, Root(4, 2), -0.0, none},
        {"divide", divide, 5, NatExp(0, 3), none},
        {"divide", divide, t, NatExp(0, 3), none},
        {"divide", divide, NatExp(8, 5), NatExp(0, 3), none},
        {"divide", divide, NatExp(1, 2), NatExp(1, -400), none},  // its numerical value is 0.0
        {"divide", divide, Root(4, 2), Logarithm(1, 2), none},
        {"divide", divide, Root(4, 2), Logarithm(0, 2), none},
        {"divide", divide, Logarithm(8, 2), Logarithm(8, 2, 0), none},
        {"divide", divide, t, NatExp(1, 2), none},
    });
}

TEST(SourceFormat, Divide) {
    check_rows({
        // A Number and a record: a real, never a NatExp.
        {"divide", divide, 3, NatExp(2, 5), Value(1.5e-05)},
        {"divide", divide, 6, Root(9, 2), Value(2.0)},
        {"divide", divide, 6, Logarithm(8, 2), Value(2.0)},
        {"divide", divide, NatExp(8, 5), 2, Value(400000.0)},
        {"divide", divide, Root(9, 2), 2, Value(1.5)},
        {"divide", divide, Logarithm(8, 2), 2, Value(1.5)},
        // Two NatExps divide their vals (a real) and subtract their powers.
        {"divide", divide, NatExp(8, 5), NatExp(2, 3), Value(NatExp(4.0, 2))},
        {"divide", divide, NatExp(1, 2.0), NatExp(4, 3), Value(NatExp(0.25, -1.0))},
        {"divide", divide, NatExp(*(two_53_plus_1 * 3), 0), NatExp(3, 1),
         Value(NatExp(9007199254740992.0, -1))},
        {"divide", divide, NatExp(beyond_reals, 0), NatExp(2, 0), none},  // the quotient is beyond the reals
        // Records of different kinds: a real.
        {"divide", divide, NatExp(3, 1), Root(9, 2), Value(10.0)},
        {"divide", divide, NatExp(3, 1), Logarithm(8, 2), Value(10.0)},
        {"divide", divide, Root(9, 2), NatExp(3, 0), Value(1.0)},
        {"divide", divide, Root(9, 2), Logarithm(8, 2), Value(1.0)},
        {"divide", divide, Logarithm(8, 2), NatExp(3, 0), Value(1.0)},
        {"divide", divide, Logarithm(8, 2), Root(9, 2), Value(1.0)},
        // Roots of one degree stay a Root with a real val; other Roots give a real.
        {"divide", divide, Root(8, 2), Root(2, 2), Value(Root(4.0, 2))},
        {"divide", divide, Root(8, 2), Root(8, 3), Value(1.4142135623730951)},
        // Logarithms to one base change base: (p1 log v1) / (p2 log v2) = (p1 / p2) log_v2(v1).
        {"divide", divide, Logarithm(8, 2, 2), Logarithm(4, 2), Value(Logarithm(8, 4, 2.0))},
        {"divide", divide, Logarithm(8, 2.0), Logarithm(4, 2, 4), Value(Logarithm(8, 4, 0.25))},
        {"divide", divide, Logarithm(8, 2), Logarithm(100, 10), Value(1.5)},
        {"divide", divide, Root(9, 0), 2, none},
    });
}

TEST(SourceFormat, QuotientOfLogarithmsToOneBaseHasTheQuotientOfTheirValues) {
    const std::vector<std::pair<Logarithm, Logarithm>> pairs = {
        {Logarithm(8, 2, 2), Logarithm(4, 2)},
        {Logarithm(1000, 10), Logarithm(7, 10, 3)},
        {Logarithm(0.5, 3, -1.5), Logarithm(81, 3, 2)},
        {Logarithm(1e100, 2.5, 7), Logarithm(1.0000001, 2.5, 0.25)},
    };
    for (const auto& [l1, l2] : pairs) {
        const std::optional<Value> q = divide(l1, l2);
        ASSERT_TRUE(q && is_logarithm(*q))
            << describe(Value(l1)) << " / " << describe(Value(l2)) << " gave " << describe(q);
        const double expected = *l1.numerical() / *l2.numerical();
        EXPECT_NEAR(*std::get<Logarithm>(*q).numerical(), expected, 1e-12 * std::abs(expected))
            << describe(q);
    }
}

TEST(SourceFormat, Power) {
    check_rows({
        {"power", power, Root(2, 2), t, none},
        {"power", power, NatExp(2, 1), t, none},
        // A Root divides its degree by the exponent (a real), also an exponent given as a record.
        {"power", power, Root(2, 2), 4, Value(Root(2, 0.5))},
        {"power", power, Root(8, 3), 2, Value(Root(8, 1.5))},
        {"power", power, Root(9, 2), -1, Value(Root(9, -2.0))},
        {"power", power, Root(2, 2), Logarithm(16, 2), Value(Root(2, 0.5))},
        {"power", power, Root(9, 0), 2, Value(Root(9, 0.0))},  // no real needed
        {"power", power, Root(9, 2), 0, none},
        {"power", power, Root(9, 2), -0.0, none},
        {"power", power, Root(2, 2), Logarithm(0, 2), none},
        {"power", power, Root(2, beyond_reals), 2, none},
        // A NatExp to an integral exponent K stays a NatExp: NatExp(v ^ K, p x K), exact in whole
        // fields for K >= 0.
        {"power", power, NatExp(2, 3), 2, Value(NatExp(4, 6))},
        {"power", power, NatExp(2, 3), 2.0, Value(NatExp(4, 6))},
        {"power", power, NatExp(5, 7), 0, Value(NatExp(1, 0))},
        {"power", power, NatExp(2, 3), -1, Value(NatExp(0.5, -3))},
        {"power", power, NatExp(1.5, 2), 2, Value(NatExp(2.25, 4))},
        {"power", power, NatExp(2, 0.5), 2, Value(NatExp(4, 1.0))},
        {"power", power, NatExp(2, 308), 1, Value(NatExp(2, 308))},  // no real needed
        {"power", power, NatExp(-1, 2), 1e20,
         Value(NatExp(1, *Whole::from_decimal("200000000000000000000")))},
        {"power", power, NatExp(10, 1), 1e300, none},  // beyond the bound, refused without computing it
        {"power", power, NatExp(0, 2), -1, none},
        {"power", power, NatExp(10.0, 0), 400, none},
        // Otherwise, and for a Logarithm, the real power of the numerical value.
        {"power", power, NatExp(4, 2), 0.5, Value(20.0)},
        {"power", power, NatExp(2, 308), 0.5, none},
        {"power", power, Logarithm(8, 2), 2, Value(9.0)},
        {"power", power, Logarithm(8, 2), 0.5, Value(1.7320508075688772)},
        {"power", power, Logarithm(0.5, 2), 0.5, none},
        {"power", power, Logarithm(0, 2), 2, none},
    });
}

TEST(SourceFormat, RootReducesToTheNumericalValue) {
    check_rows({
        {"root", root, Root(64, 2), 3, Value(2.0)},  // Root(64, 2 / (1 / 3))
        {"root", root, Root(16, 2), 2, Value(2.0)},
        {"root", root, Root(64, 2), 0, none},
        {"root", root, Root(64, 2), t, none},
        {"root", root, Root(9, 0), 2, none},
        {"root", root, NatExp(4, 2), 2, Value(20.0)},
        {"root", root, NatExp(8, 3), 1, Value(8000.0)},
        {"root", root, Logarithm(8, 2), 1, Value(3.0)},
        {"root", root, t, Root(64, 2), none},
    });
}

}  // namespace
