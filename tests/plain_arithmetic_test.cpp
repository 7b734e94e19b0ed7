// The six operations on Numbers and text, in their order of checks.

#include <limits>
#include <optional>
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

const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();
const Value t = Text{"abc"};
const Whole two_53_plus_1 = *Whole::from_decimal("9007199254740993");
const Whole beyond_reals = *Whole::pow(2, 1100);

TEST(PlainArithmetic, SummDifferenceMultiply) {
    check_rows({
        {"summ", summ, 2, 3, Value(5)},
        {"summ", summ, 2, 3.0, Value(5.0)},
        {"summ", summ, 2.5, 3, Value(5.5)},
        {"summ", summ, two_53_plus_1, 1, Value(*Whole::from_decimal("9007199254740994"))},  // exact
        {"summ", summ, two_53_plus_1, 0.0, Value(9007199254740992.0)},  // rounded first
        {"summ", summ, t, 1, none},
        {"summ", summ, t, t, none},
        {"summ", summ, t, NatExp(), none},
        {"summ", summ, 1, t, none},
        {"summ", summ, 1e308, 1e308, Value(inf)},  // reals follow IEEE 754
        {"summ", summ, inf, -inf, Value(nan_)},
        {"summ", summ, beyond_reals, 1.0, none},  // its real value is needed and there is none
        {"summ", summ, beyond_reals, 1, Value(*(beyond_reals + 1))},
        {"difference", difference, 5, 1, Value(4)},
        {"difference", difference, 5, 1.0, Value(4.0)},
        {"difference", difference, 1, 1, Value(0)},
        {"difference", difference, 0.0, 0.0, Value(0.0)},
        {"difference", difference, t, 1, none},
        {"difference", difference, 1, t, none},
        {"multiply", multiply, 4, 2.5, Value(10.0)},
        {"multiply", multiply, 4, 3, Value(12)},
        {"multiply", multiply, -2, 0.0, Value(-0.0)},
        {"multiply", multiply, two_53_plus_1, two_53_plus_1, Value(*(two_53_plus_1 * two_53_plus_1))},
        {"multiply", multiply, *Whole::pow(2, 4'000'000), *Whole::pow(2, 1'000'000),
         none},  // beyond the bound
        {"multiply", multiply, t, 2, none},
        {"multiply", multiply, 2, t, none},
    });
}

TEST(PlainArithmetic, DivideLooksAtTheDivisorFirst) {
    check_rows({
        {"divide", divide, 6, 3, Value(2.0)},
        {"divide", divide, 7, 2, Value(3.5)},
        {"divide", divide, 0, 5, Value(0.0)},
        {"divide", divide, 7, 7, Value(1.0)},
        {"divide", divide, 1, 0, none},
        {"divide", divide, 1, 0.0, none},
        {"divide", divide, 1, -0.0, none},
        // A real dividend takes another path than a whole one; a zero divisor stops it all the same,
        // where IEEE 754 would give an infinity or a NaN.
        {"divide", divide, 1.0, 0.0, none},
        {"divide", divide, 1.0, -0.0, none},
        {"divide", divide, -1.0, 0.0, none},
        {"divide", divide, 0.0, 0.0, none},
        {"divide", divide, inf, 0.0, none},
        {"divide", divide, nan_, 0.0, none},
        {"divide", divide, 1.0, 0, none},
        {"divide", divide, t, 0, none},
        {"divide", divide, 1, t, none},
        {"divide", divide, t, 2, none},
        {"divide", divide, *(two_53_plus_1 * 3), 3,
         Value(9007199254740992.0)},  // exact quotient, then rounded
        {"divide", divide, beyond_reals, *Whole::pow(2, 1090), Value(1024.0)},
        {"divide", divide, beyond_reals, 2.0, none},
        {"divide", divide, 1.0, inf, Value(0.0)},
        {"divide", divide, nan_, 2, Value(nan_)},
        {"divide", divide, 1, NatExp(0, 3), none},  // a record whose value is zero
        {"divide", divide, t, NatExp(0, 3), none},
        {"divide", divide, 1, Logarithm(0, 2), none},  // a record without a value
    });
}

TEST(PlainArithmetic, PowerAndRoot) {
    check_rows({
        {"power", power, 2, 3, Value(8.0)},
        {"power", power, 10, -1, Value(0.1)},
        {"power", power, 2, t, none},
        {"power", power, t, 3, none},
        {"power", power, t, t, none},
        {"power", power, 9.0, 0.5, Value(3.0)},
        {"power", power, 0, -1, none},
        {"power", power, -0.0, -1, none},
        {"power", power, 0.0, -inf, none},
        {"power", power, -8, 1.0 / 3.0, none},
        {"power", power, -8, 3, Value(-512.0)},
        {"power", power, 10, 400, none},  // a finite pair whose power overflows
        {"power", power, 10, -400, Value(0.0)},
        {"power", power, inf, 0.5, Value(inf)},
        {"power", power, nan_, 0.5, Value(nan_)},
        {"power", power, -inf, 0.5, Value(inf)},
        {"power", power, 1, nan_, Value(1.0)},
        {"power", power, 2, NatExp(3, 0), Value(8.0)},  // a record exponent counts by its value
        {"power", power, 2, Logarithm(0, 2), none},
        {"power", power, beyond_reals, 1, none},
        {"power", power, *Whole::pow(2, 64), 0.5, Value(4294967296.0)},  // wholes beyond 64 bits
        {"power", power, 1, *Whole::pow(2, 64), Value(1.0)},
        {"power", power, 4, *Whole::pow(2, 64), none},
        {"root", root, 9, 2, Value(3.0)},
        {"root", root, 8, 3, Value(2.0)},
        {"root", root, 2, 2, Value(1.4142135623730951)},
        {"root", root, 9.0, 2, Value(3.0)},
        {"root", root, -0.0, 2, Value(0.0)},  // the power function's +0, not a square root's -0
        {"root", root, inf, 2, Value(inf)},
        {"root", root, nan_, 2, Value(nan_)},
        {"root", root, 9, 0, none},
        {"root", root, 9, -0.0, none},
        {"root", root, 9, t, none},
        {"root", root, t, 2, none},
        {"root", root, -8, 3, none},  // 1/3 is not a whole exponent
        {"root", root, -8, 1, Value(-8.0)},
        {"root", root, 0, -2, none},
        {"root", root, 64, NatExp(3, 0), Value(3.9999999999999996)},  // pow(64, 1/3), not a cube root
        // A whole degree beyond the reals: its reciprocal is still a real (subnormal, then zero).
        {"root", root, 2, *Whole::pow(2, 1060), Value(1.0)},
        {"root", root, 0, *Whole::pow(2, 1060), Value(0.0)},  // 0^(2^-1060), not 0^0
        {"root", root, -8, *Whole::pow(2, 1060), none},  // an even degree of a negative value
        {"root", root, 2, beyond_reals, Value(1.0)},
    });
    // A root is the power with the reciprocal degree, to the bit.
    for (const double x : {2.0, 3.0, 1e-300, 7.5e200, 0.1, 12345.678})
        EXPECT_TRUE(same(root(x, 2), power(x, 0.5))) << x;
}

}  // namespace
