// Records, their numerical values and the kind predicates.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();

// The value is computed while the table is being built, before check runs, so the label is what
// ties a failure to its call.
struct NumericalRow {
    std::string label;
    std::optional<double> value;
    std::optional<double> expected;  // empty: no real result
};

// Reals are compared with no tolerance, so expected values carry their rounding errors, as in
// 2.9999999999999996. A zero's sign is not checked, since -0.0 == 0.0.
void check(const std::vector<NumericalRow>& rows) {
    for (const NumericalRow& r : rows) {
        // ASSERT leaves check at the first row where only one side has a value, because the lines
        // below dereference both. Later rows of that table then go unchecked.
        ASSERT_EQ(r.value.has_value(), r.expected.has_value()) << r.label;
        if (!r.expected) continue;
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(*r.expected))
            EXPECT_TRUE(std::isnan(*r.value)) << r.label;
        else
            EXPECT_EQ(*r.value, *r.expected) << r.label;
    }
}

// Left-out arguments become whole fields: Logarithm(8) has the whole base 2 and the whole power 1,
// not 1.0.
TEST(Records, DefaultsAreWholeNumbers) {
    EXPECT_EQ(NatExp(), NatExp(Whole(1), Whole(1)));
    EXPECT_EQ(Root(), Root(Whole(1), Whole(1)));
    EXPECT_EQ(Logarithm(), Logarithm(Whole(1), Whole(2), Whole(1)));
    EXPECT_EQ(Logarithm(8), Logarithm(8, 2, 1));
    EXPECT_NE(NatExp(4.0, 2), NatExp(4, 2));  // a whole field is not a real one
    EXPECT_EQ(NatExp(10, 2).val, Number(Whole(10)));  // stored as given, not normalised
}

// The value is val times ten to the pwr: 25 * 10^2 = 2500. Finite operands whose result is too
// large give no result, as 2 * 10^308 does, while an infinite or NaN val passes through. The power
// must itself fit a double, so 0.0 with the power 400.0 gives no result rather than 0. Underflow
// is not a failure: 10^-400 becomes 0.0.
TEST(Records, NatExpNumericalValue) {
    // 10^400 is far above the largest double, about 1.8e308. NatExp(huge, -400) is therefore
    // refused although its mathematical value is 1.
    const Whole huge = *Whole::pow(10, 400);
    check({
        {"NatExp()", NatExp().numerical(), 10.0},
        {"NatExp(25, 2)", NatExp(25, 2).numerical(), 2500.0},
        {"NatExp(3, -1)", NatExp(3, -1).numerical(), 0.30000000000000004},
        {"NatExp(5, 2.0)", NatExp(5, 2.0).numerical(), 500.0},
        {"NatExp(10, 2)", NatExp(10, 2).numerical(), 1000.0},
        {"NatExp(1, 3)", NatExp(1, 3).numerical(), 1000.0},
        {"NatExp(1, 308) exact power", NatExp(17, 307).numerical(), 1.7e308},
        {"NatExp(2, 308) too large", NatExp(2, 308).numerical(), std::nullopt},
        {"NatExp(1.0, 400) too large", NatExp(1.0, 400).numerical(), std::nullopt},
        {"NatExp(0.0, 400.0): power beyond the reals", NatExp(0.0, 400.0).numerical(), std::nullopt},
        {"NatExp(huge, -400)", NatExp(huge, -400).numerical(), std::nullopt},  // whole val needs its real
        {"NatExp(huge, 0) too large", NatExp(huge, 0).numerical(), std::nullopt},
        {"NatExp(1, -400) underflows", NatExp(1, -400).numerical(), 0.0},
        {"NatExp(inf, 2)", NatExp(inf, 2).numerical(), inf},
        {"NatExp(nan, 2)", NatExp(nan_, 2).numerical(), nan_},
        {"NatExp(1, inf)", NatExp(1, inf).numerical(), inf},
        {"NatExp(1, -inf)", NatExp(1, -inf).numerical(), 0.0},
        {"NatExp(0, 10^12): power beyond the bound", NatExp(0, 1'000'000'000'000).numerical(), std::nullopt},
    });
}

// The value is val raised to 1/pwr: Root(2, 0.5) is 2^2 = 4 and Root(-8, -1) is 1/-8 = -0.125. No
// result comes from a zero pwr of either sign, from zero under a negative pwr, or from overflow:
// Root(1e300, 0.01) would be 1e300^100. A negative val needs a whole exponent, so Root(-8, 3) does
// not give -2.
TEST(Records, RootNumericalValue) {
    check({
        {"Root()", Root().numerical(), 1.0},
        {"Root(27, 3)", Root(27, 3).numerical(), 3.0},
        {"Root(12, 3)", Root(12, 3).numerical(), 2.2894284851066637},
        {"Root(9, 2)", Root(9, 2).numerical(), 3.0},
        {"Root(2, 0.5)", Root(2, 0.5).numerical(), 4.0},
        {"Root(-8, 1)", Root(-8, 1).numerical(), -8.0},
        {"Root(-8, -1)", Root(-8, -1).numerical(), -0.125},
        {"Root(9, 0)", Root(9, 0).numerical(), std::nullopt},
        {"Root(9, -0.0)", Root(9, -0.0).numerical(), std::nullopt},
        {"Root(0, -2)", Root(0, -2).numerical(), std::nullopt},
        {"Root(-8, 3)", Root(-8, 3).numerical(), std::nullopt},  // 1/3 is not whole
        {"Root(1e300, 0.01)", Root(1e300, 0.01).numerical(), std::nullopt},
        {"Root(inf, 2)", Root(inf, 2).numerical(), inf},
        {"Root(nan, 2)", Root(nan_, 2).numerical(), nan_},
    });
}

// The value is pwr times the logarithm of val to the base: Logarithm(4, 2, 5) is 5 * 2 = 10. A
// zero or negative val or base gives no result, and neither does base 1, whole or real, whose own
// logarithm is 0. The row for 1000 to base 10 pins the rounded 2.9999999999999996, so a more exact
// way of computing it would fail here.
TEST(Records, LogarithmNumericalValue) {
    check({
        {"Logarithm()", Logarithm().numerical(), 0.0},
        {"Logarithm(4, 2, 5)", Logarithm(4, 2, 5).numerical(), 10.0},
        {"Logarithm(1000, 10)", Logarithm(1000, 10).numerical(), 2.9999999999999996},
        {"Logarithm(8, 2, 1.5)", Logarithm(8, 2, 1.5).numerical(), 4.5},
        {"Logarithm(0, 2)", Logarithm(0, 2).numerical(), std::nullopt},
        {"Logarithm(-0.0, 2)", Logarithm(-0.0, 2).numerical(), std::nullopt},
        {"Logarithm(-4, 2)", Logarithm(-4, 2).numerical(), std::nullopt},
        {"Logarithm(4, 0)", Logarithm(4, 0).numerical(), std::nullopt},
        {"Logarithm(4, -2)", Logarithm(4, -2).numerical(), std::nullopt},
        {"Logarithm(4, 1)", Logarithm(4, 1).numerical(), std::nullopt},
        {"Logarithm(4, 1.0)", Logarithm(4, 1.0).numerical(), std::nullopt},
        {"Logarithm(nan, 2)", Logarithm(nan_, 2).numerical(), nan_},
    });
}

TEST(Kinds, PredicatesTellTheKinds) {
    struct Row {
        Value v;
        bool numerical, nat_exp, root, logarithm;
    };
    // Whole and real numbers both count as numerical. Text matches none of the four predicates,
    // even when it spells a number. Each record matches its own predicate and no other.
    const std::vector<Row> rows = {
        {Value(5), true, false, false, false},          {Value(5.0), true, false, false, false},
        {Value(Text{"5"}), false, false, false, false}, {Value(NatExp()), false, true, false, false},
        {Value(Root()), false, false, true, false},     {Value(Logarithm()), false, false, false, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(is_numerical(r.v), r.numerical) << r.v.index();
        EXPECT_EQ(is_nat_exp(r.v), r.nat_exp) << r.v.index();
        EXPECT_EQ(is_root(r.v), r.root) << r.v.index();
        EXPECT_EQ(is_logarithm(r.v), r.logarithm) << r.v.index();
    }
    EXPECT_TRUE(std::holds_alternative<Whole>(Value(5)));  // an integer literal is a whole number
}

// A character is not a whole number: Whole('1') would be 49. None of these compiles.
template <class T>
concept operand_of_summ = requires(T t) {
    // Only whether this call compiles matters; it is never run. A type that summ rejects makes the
    // concept false instead of stopping the build.
    summ(t, 2);
};
template <class... Chars>
constexpr bool no_character_is_a_number() {
    // The fold over && demands that every listed type fail all five tests, so a single accepted
    // conversion, say char to Number, turns the whole result false.
    return ((!std::is_constructible_v<Whole, Chars> && !std::is_constructible_v<Number, Chars> &&
             !std::is_constructible_v<Value, Chars> && !std::is_constructible_v<NatExp, Chars> &&
             !operand_of_summ<Chars>)&&...);
}
static_assert(
    no_character_is_a_number<char, signed char, unsigned char, wchar_t, char8_t, char16_t, char32_t>());
// The counterpart of the check above, which would also hold if Whole and summ accepted nothing at
// all: ordinary integers must still get through.
static_assert(std::is_constructible_v<Whole, short> && std::is_constructible_v<Whole, unsigned long long> &&
              operand_of_summ<int> && operand_of_summ<long>);
// bool is an integral type in C++, so a constructor open to all integral types would let it in; it
// has to be excluded by itself.
static_assert(!std::is_constructible_v<Whole, bool>);

TEST(Kinds, NumbersCompareByValueAcrossKinds) {
    // 2^53 + 1 has no double of its own and would round to 2^53. Its row expects inequality with
    // 9007199254740992.0, so numbers_equal must not convert the whole number to a double first.
    const Whole two_53_plus_1 = *Whole::from_decimal("9007199254740993");
    const struct {
        Number a, b;
        bool equal;
    } rows[] = {
        {Whole(2), 2.0, true},      {2.0, Whole(2), true},   {Whole(0), -0.0, true},
        {Whole(2), Whole(2), true}, {Whole(2), 2.5, false},  {two_53_plus_1, 9007199254740992.0, false},
        {nan_, nan_, false},        {Whole(0), nan_, false}, {inf, inf, true},
    };
    // NaN equals nothing here, itself included, whereas equal infinities match and Whole 0 equals
    // -0.0.
    for (const auto& r : rows)
        EXPECT_EQ(numbers_equal(r.a, r.b), r.equal) << r.a.index() << " " << r.b.index();
    EXPECT_FALSE(Number(Whole(2)) == Number(2.0));  // the variant's own == compares kinds first
}

}  // namespace
