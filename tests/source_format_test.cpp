// The six operations on NatExp, Root and Logarithm operands: which pairs stay records, with which
// fields of which kind, and which become reals or no result.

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

using Operation = std::optional<Value> (*)(const Value&, const Value&);

const double nan_ = std::numeric_limits<double>::quiet_NaN();
const Value t = Text{"abc"};
const std::optional<Value> none;
const Whole beyond_reals = *Whole::pow(10, 400);

struct Row {
    const char* op_name;
    Operation op;
    Value val1, val2;
    std::optional<Value> expected;
};

void check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        const std::optional<Value> got = r.op(r.val1, r.val2);
        EXPECT_TRUE(same(got, r.expected)) << r.op_name << "(" << describe(r.val1) << ", " << describe(r.val2)
                                           << ") gave " << describe(got) << ", expected " << describe(r.expected);
    }
}

TEST(SourceFormat, Summ) {
    check({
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
        {"summ", summ, NatExp(1, 400), NatExp(1, 0), Value(NatExp(*(beyond_reals + 1), 0))},  // no real needed
        // A real field or power makes the scaled val real; the smaller power is kept as it was.
        {"summ", summ, NatExp(1.5, 2), NatExp(1, 1), Value(NatExp(16.0, 1))},
        {"summ", summ, NatExp(1, 2.0), NatExp(1, 1), Value(NatExp(11.0, 1))},
        {"summ", summ, NatExp(1, 1), NatExp(1, 2.0), Value(NatExp(11.0, 1))},
        {"summ", summ, NatExp(1, 2), NatExp(3, 2.0), Value(NatExp(4.0, 2.0))},  // equal by value: first branch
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
    check({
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

}  // namespace
