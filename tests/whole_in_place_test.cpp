// Whole::add and Whole::subtract: the values of + and -, whatever the Whole held before, its block
// reused, widened or given up, and the bound kept with the value left as it was.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/whole.hpp"

using math_lib::Whole;

namespace {

Whole parse(const std::string& s) { return *Whole::from_decimal(s); }
Whole two_to(unsigned k) { return *Whole::pow(2, k); }
Whole negated(const Whole& w) { return *(Whole(0) - w); }

TEST(WholeInPlace, AddsAndSubtractsAsTheOperators) {
    const Whole big = *(two_to(3000) - 1);  // all ones: a carry through every limb
    const std::vector<Whole> values = {
        0,
        1,
        -1,
        INT64_MAX,
        INT64_MIN,
        parse("18446744073709551616"),
        big,
        negated(big),
        *(big + 1),
        *(two_to(3000) * 3),
        *(negated(big) + 5),
        *(two_to(200) + 7),
        negated(two_to(64)),
    };
    for (const Whole& a : values)
        for (const Whole& b : values) {
            Whole sum = a;
            ASSERT_TRUE(sum.add(b));
            EXPECT_EQ(sum, *(a + b)) << a.to_string() << " + " << b.to_string();
            EXPECT_EQ(sum.to_int64().has_value(), (a + b)->to_int64().has_value());
            Whole difference = a;
            ASSERT_TRUE(difference.subtract(b));
            EXPECT_EQ(difference, *(a - b)) << a.to_string() << " - " << b.to_string();
            EXPECT_EQ(difference.to_int64().has_value(), (a - b)->to_int64().has_value());
        }
}

TEST(WholeInPlace, TakesItselfAsTheOtherOperand) {
    Whole w = *(two_to(5000) + 3);
    ASSERT_TRUE(w.add(w));
    EXPECT_EQ(w, *(two_to(5001) + 6));
    ASSERT_TRUE(w.subtract(w));
    EXPECT_EQ(w, 0);
}

TEST(WholeInPlace, SumsInTurnIntoOneWhole) {
    // Growing by a limb at a time, then back down to a small value.
    Whole w = two_to(1000);
    Whole expected = w;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(w.add(two_to(1000 + 64 * static_cast<unsigned>(i))));
        expected = *(expected + two_to(1000 + 64 * static_cast<unsigned>(i)));
    }
    EXPECT_EQ(w, expected);
    ASSERT_TRUE(w.subtract(*(expected - 12)));
    EXPECT_EQ(w, 12);
    EXPECT_TRUE(w.to_int64());
}

TEST(WholeInPlace, RefusesASumBeyondTheBoundAndKeepsTheValue) {
    const Whole half = two_to(static_cast<unsigned>(math_lib::max_whole_bits - 1));
    const Whole most = *(*(half - 1) + half);  // 2^max_whole_bits - 1
    Whole w = most;
    EXPECT_FALSE(w.add(1));
    EXPECT_EQ(w, most);
    Whole negative = negated(most);
    EXPECT_FALSE(negative.subtract(most));
    EXPECT_EQ(negative, negated(most));
    ASSERT_TRUE(w.subtract(most));  // within it
    EXPECT_EQ(w, 0);
}

}  // namespace
