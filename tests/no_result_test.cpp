// Why an operation gives no result: the library's reason for each of its refusals, and none where
// there is a result.

#include <limits>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

const Value text = Text{"abc"};
const double inf = std::numeric_limits<double>::infinity();
const Whole beyond_reals = *Whole::pow(2, 1100);  // a whole number no real holds
const Whole near_bound = *Whole::pow(2, max_whole_bits - 2);

struct Row {
    Operation op;
    Value val1, val2;
    std::optional<NoResult> why;
};

TEST(WhyNoResult, NamesTheRefusalThatHeld) {
    const std::vector<Row> rows = {
        // A result has no reason.
        {Operation::summ, 2, 3, std::nullopt},
        {Operation::divide, 1.0, 0.5, std::nullopt},
        {Operation::power, -8.0, 3.0, std::nullopt},
        {Operation::factorial, 5, {}, std::nullopt},
        {Operation::summ, Logarithm(8, 2), Logarithm(8, 2, 3), std::nullopt},
        // Text, on either side, in every operation.
        {Operation::summ, text, 1, NoResult::text_operand},
        {Operation::difference, 1, text, NoResult::text_operand},
        {Operation::multiply, NatExp(1, 2), text, NoResult::text_operand},
        {Operation::divide, text, 2, NoResult::text_operand},
        {Operation::power, 2, text, NoResult::text_operand},
        {Operation::root, text, 2, NoResult::text_operand},
        {Operation::negate, text, {}, NoResult::text_operand},
        {Operation::sin, text, {}, NoResult::text_operand},
        {Operation::factorial, text, {}, NoResult::factorial_domain},
        // Division: a zero divisor of any kind, before the dividend is looked at.
        {Operation::divide, 1, 0, NoResult::division_by_zero},
        {Operation::divide, 1.0, -0.0, NoResult::division_by_zero},
        {Operation::divide, text, 0, NoResult::division_by_zero},
        {Operation::divide, 5, NatExp(0, 3), NoResult::division_by_zero},
        {Operation::divide, 5, Logarithm(1, 2), NoResult::division_by_zero},
        {Operation::divide, 5, Root(-4, 2), NoResult::no_real_root},  // a divisor without a value
        // Powers and roots.
        {Operation::power, 0, -1, NoResult::zero_to_negative_power},
        {Operation::power, -2, 0.5, NoResult::negative_to_fraction},
        {Operation::power, 10.0, 400, NoResult::beyond_reals},
        {Operation::power, Root(2, 2), 0, NoResult::root_to_power_zero},
        {Operation::power, NatExp(near_bound, 0), 3, NoResult::beyond_whole_bound},
        {Operation::power, NatExp(0, 3), -1, NoResult::zero_to_negative_power},
        {Operation::power, beyond_reals, 0.5, NoResult::beyond_reals},
        {Operation::root, -8, 3, NoResult::no_real_root},
        {Operation::root, -8, 2, NoResult::no_real_root},
        {Operation::root, 9, 0, NoResult::zero_degree},
        {Operation::root, 9, 0.0, NoResult::zero_degree},
        {Operation::root, 0, -2, NoResult::zero_to_negative_power},
        {Operation::root, Root(-8, 2), 3, NoResult::no_real_root},
        // The bound of whole numbers, and that of the reals.
        {Operation::multiply, near_bound, near_bound, NoResult::beyond_whole_bound},
        {Operation::summ, NatExp(1, 99'999'999), NatExp(1, 0), NoResult::beyond_whole_bound},
        {Operation::factorial, 254017, {}, NoResult::beyond_whole_bound},
        {Operation::summ, beyond_reals, 0.5, NoResult::beyond_reals},
        {Operation::sin, beyond_reals, {}, NoResult::beyond_reals},
        {Operation::multiply, NatExp(1, 400), 2.0, NoResult::beyond_reals},
        // Factorial of anything but a whole number from 0.
        {Operation::factorial, 3.5, {}, NoResult::factorial_domain},
        {Operation::factorial, 5.0, {}, NoResult::factorial_domain},
        {Operation::factorial, -3, {}, NoResult::factorial_domain},
        {Operation::factorial, NatExp(5, 0), {}, NoResult::factorial_domain},
        // Records without a value, and the rules of records.
        {Operation::summ, Root(-8, 2), 1, NoResult::no_real_root},
        {Operation::multiply, 2, Root(9, 0), NoResult::zero_degree},
        {Operation::cos, Logarithm(0, 2), {}, NoResult::no_logarithm},
        {Operation::negate, Logarithm(8, 1), {}, NoResult::no_logarithm},
        {Operation::summ, Logarithm(8, 2), Logarithm(4, 2), NoResult::logarithms_differ},
        {Operation::difference, Logarithm(8, 2), Logarithm(8, 3), NoResult::logarithms_differ},
        {Operation::multiply, Root(-2, 2), Root(-8, 2), NoResult::roots_without_value},
        {Operation::summ, inf, -inf, std::nullopt},  // NaN is a result
        // Floor division: the divisor first, as divide's.
        {Operation::quotient, 7, 0, NoResult::division_by_zero},
        {Operation::remainder, 7.5, -0.0, NoResult::division_by_zero},
        {Operation::quotient, text, 0, NoResult::division_by_zero},
        {Operation::remainder, text, 2, NoResult::text_operand},
        {Operation::quotient, 2, text, NoResult::text_operand},
        {Operation::remainder, 5, NatExp(0, 3), NoResult::division_by_zero},
        {Operation::quotient, 5, Root(-4, 2), NoResult::no_real_root},
        {Operation::quotient, beyond_reals, 0.5, NoResult::beyond_reals},
        {Operation::remainder, beyond_reals, 3, std::nullopt},
        // gcd and lcm of two wholes only.
        {Operation::gcd, 4.0, 6, NoResult::not_whole},
        {Operation::lcm, 4, NatExp(6, 0), NoResult::not_whole},
        {Operation::gcd, text, 6.0, NoResult::text_operand},
        {Operation::lcm, near_bound, 3, std::nullopt},
        {Operation::lcm, near_bound, *Whole::pow(3, 3), NoResult::beyond_whole_bound},
        // exact_power: the bound of wholes, then power's reasons.
        {Operation::exact_power, 2, Whole(max_whole_bits), NoResult::beyond_whole_bound},
        {Operation::exact_power, NatExp(near_bound, 0), 3, NoResult::beyond_whole_bound},
        {Operation::exact_power, 0, -1, NoResult::zero_to_negative_power},
        {Operation::exact_power, text, 2, NoResult::text_operand},
        // abs, as negate.
        {Operation::abs, text, {}, NoResult::text_operand},
        {Operation::abs, Root(-4, 2), {}, NoResult::no_real_root},
        // The functions: the domain, the bound of reals, a value without one.
        {Operation::tan, text, {}, NoResult::text_operand},
        {Operation::tan, 90, {}, std::nullopt},
        {Operation::asin, 2, {}, NoResult::outside_domain},
        {Operation::acos, -inf, {}, NoResult::outside_domain},
        {Operation::atan, beyond_reals, {}, NoResult::beyond_reals},
        {Operation::exp, 710, {}, NoResult::beyond_reals},
        {Operation::exp, inf, {}, std::nullopt},
        {Operation::ln, 0, {}, NoResult::outside_domain},
        {Operation::ln, -0.5, {}, NoResult::outside_domain},
        {Operation::ln, Logarithm(0, 2), {}, NoResult::no_logarithm},
    };
    for (const Row& r : rows) {
        const std::optional<NoResult> why = why_no_result(r.op, r.val1, r.val2);
        EXPECT_EQ(why, r.why) << "operation " << static_cast<int>(r.op) << " of " << r.val1 << " and "
                              << r.val2 << ": " << (why ? describe(*why) : "a result");
    }
}

// Each reason in words: distinct, lower case, without a full stop; the bound as the library has it.
TEST(WhyNoResult, DescribesEachReasonInWords) {
    std::vector<std::string_view> seen;
    for (int i = 0; i <= static_cast<int>(NoResult::outside_domain); ++i) {
        const std::string_view words = describe(static_cast<NoResult>(i));
        EXPECT_FALSE(words.empty());
        EXPECT_NE(words.back(), '.') << words;
        EXPECT_TRUE(words[0] < 'A' || words[0] > 'Z') << words;
        for (const std::string_view other : seen) EXPECT_NE(words, other);
        seen.push_back(words);
    }
    EXPECT_EQ(describe(NoResult::division_by_zero), "division by zero");
    EXPECT_EQ(describe(NoResult::not_whole), "a whole number is needed");
    EXPECT_EQ(describe(NoResult::outside_domain), "outside the function's domain");
    EXPECT_EQ(describe(NoResult::beyond_whole_bound), "beyond the largest whole number (2^4194304 - 1)");
}

// The words name the largest whole number there is: 2^max_whole_bits - 1 is one, one more is beyond.
TEST(NoResult, TheBoundNamedIsTheLargestWhole) {
    static_assert(max_whole_bits == 4194304);
    const Whole half = *Whole::pow(2, max_whole_bits - 1);
    const Whole largest = *(*(half - 1) + half);
    EXPECT_EQ(largest.bit_length(), max_whole_bits);
    EXPECT_TRUE(summ(largest, 0));
    EXPECT_EQ(why_no_result(Operation::summ, largest, 1), NoResult::beyond_whole_bound);
}

}  // namespace

// Programs built on the library hold these values: entries are only ever added at the end.
static_assert(static_cast<int>(math_lib::Operation::cos) == 9 &&
              static_cast<int>(math_lib::Operation::exact_power) == 10);
static_assert(static_cast<int>(math_lib::NoResult::roots_without_value) == 12 &&
              static_cast<int>(math_lib::NoResult::not_whole) == 13);
