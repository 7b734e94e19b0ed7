// factorial, and the sine and cosine of angles in degrees.

#include <gmp.h>

#include <cstdlib>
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

const std::optional<Value> none;
const Value t = Text{"5"};

// The largest n whose factorial fits in max_whole_bits bits (4194289 bits; 254017! has 4194307).
constexpr unsigned long largest_factorial = 254016;

struct Row {
    Value operand;
    std::optional<Value> expected;
};

TEST(Factorial, ExactWholeResultsAndRefusals) {
    const std::vector<Row> rows = {
        {0, Value(1)},
        {1, Value(1)},
        {2, Value(2)},
        {5, Value(120)},
        {20, Value(2432902008176640000)},
        {21, Value(*Whole::from_decimal("51090942171709440000"))},  // beyond 64 bits
        {30, Value(*Whole::from_decimal("265252859812191058636308480000000"))},
        {5.0, none},  // a real, even with a whole value
        {0.0, none},
        {-1, none},
        {*Whole::from_decimal("-100000000000000000000000000000"), none},
        {t, none},
        {NatExp(5, 0), none},
        {Root(25, 2), none},
        {Logarithm(32, 2), none},
        {Whole(largest_factorial + 1), none},
        {Whole(1'000'000'000), none},
        {Whole(std::numeric_limits<unsigned long>::max()), none},
        // Beyond 32 bits: where GMP's unsigned long has 32, these must not wrap to 5! and 0!.
        {Whole(std::int64_t{4294967301}), none},
        {Whole(std::int64_t{4294967296}), none},
        {Whole(std::numeric_limits<std::int64_t>::max()), none},
        {*Whole::from_decimal("100000000000000000000000000000"), none},  // beyond an unsigned long
    };
    for (const Row& r : rows) {
        const std::optional<Value> got = factorial(r.operand);
        EXPECT_TRUE(same(got, r.expected)) << "factorial(" << describe(r.operand) << ") gave "
                                           << describe(got) << ", expected " << describe(r.expected);
    }
}

TEST(Factorial, LargestResultWithinTheBound) {
    const std::optional<Value> below = factorial(Whole(largest_factorial - 1));
    const std::optional<Value> largest = factorial(Whole(largest_factorial));
    ASSERT_TRUE(below && largest);
    const Whole& w = std::get<Whole>(*largest);
    EXPECT_LE(w.bit_length(), max_whole_bits);
    EXPECT_GT(w.bit_length() + 17, max_whole_bits);  // times 254017 (18 bits) it would not fit
    EXPECT_TRUE(std::get<Whole>(*below) * Whole(largest_factorial) == w);
}

// GMP allocations during a refused factorial: none of them may be on the scale of the result.
std::size_t largest_allocation = 0;
void* counting_alloc(std::size_t n) {
    largest_allocation = std::max(largest_allocation, n);
    return std::malloc(n);
}
void* counting_realloc(void* p, std::size_t, std::size_t n) {
    largest_allocation = std::max(largest_allocation, n);
    return std::realloc(p, n);
}
void counting_free(void* p, std::size_t) { std::free(p); }

TEST(Factorial, RefusesBeyondTheBoundWithoutComputing) {
    const std::vector<Value> beyond = {Whole(largest_factorial + 1), Whole(10'000'000'000)};
    void* (*alloc)(std::size_t);
    void* (*realloc)(void*, std::size_t, std::size_t);
    void (*free)(void*, std::size_t);
    mp_get_memory_functions(&alloc, &realloc, &free);
    mp_set_memory_functions(counting_alloc, counting_realloc, counting_free);
    largest_allocation = 0;
    std::vector<bool> refused;
    for (const Value& n : beyond) refused.push_back(!factorial(n));
    mp_set_memory_functions(alloc, realloc, free);
    EXPECT_EQ(refused, std::vector<bool>(beyond.size(), true));
    EXPECT_LT(largest_allocation, 1024u);
}

using Trig = std::optional<Value> (*)(const Value&);

TEST(SineCosine, DegreesThroughTheRoundedConversionFactor) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    struct TrigRow {
        const char* name;
        Trig op;
        Value angle;
        std::optional<Value> expected;
    };
    const std::vector<TrigRow> rows = {
        {"sin", sin, 30, Value(0.49999999999999994)},
        {"sin", sin, 30.0, Value(0.49999999999999994)},
        {"sin", sin, -30, Value(-0.49999999999999994)},
        {"sin", sin, 90, Value(1.0)},
        {"sin", sin, 180, Value(1.2246467991473532e-16)},
        {"sin", sin, 360, Value(-2.4492935982947064e-16)},
        {"sin", sin, 0, Value(0.0)},
        {"sin", sin, -0.0, Value(-0.0)},
        {"sin", sin, *Whole::from_decimal("10000000000000000000000"), Value(-0.029746237434271357)},
        {"sin", sin, NatExp(3, 1), Value(0.49999999999999994)},  // by its numerical value
        {"sin", sin, Root(900, 2), Value(0.49999999999999994)},
        {"sin", sin, t, none},
        {"sin", sin, Logarithm(0, 2), none},  // a record without a real value
        {"sin", sin, NatExp(1, 400), none},
        {"sin", sin, *Whole::pow(2, 1100), none},  // a whole number beyond the reals
        {"sin", sin, inf, Value(nan_)},
        {"sin", sin, nan_, Value(nan_)},
        // Angles where x * c and x / 180 * pi are different reals and so are their sines, or below
        // their cosines (found by searching 0.1 to 10 step 0.1 and the whole degrees 1 to 90): the
        // factor is rounded once, then multiplied. A real angle and a whole one take different paths.
        {"sin", sin, 3, Value(0.052335956242943835)},  // not 0.05233595624294383
        {"sin", sin, 6.1, Value(0.1062640713362332)},  // not 0.10626407133623318
        {"cos", cos, 0, Value(1.0)},
        {"cos", cos, 60, Value(0.5000000000000001)},
        {"cos", cos, 30, Value(0.8660254037844387)},
        {"cos", cos, 90, Value(6.123233995736766e-17)},
        {"cos", cos, 180, Value(-1.0)},
        {"cos", cos, 45, Value(0.7071067811865476)},
        {"cos", cos, NatExp(6, 1), Value(0.5000000000000001)},
        {"cos", cos, 17.0, Value(0.9563047559630354)},  // not 0.9563047559630355
        {"cos", cos, 69, Value(0.3583679495453004)},  // not 0.35836794954530016
        {"cos", cos, t, none},
        {"cos", cos, Root(-4, 2), none},
        {"cos", cos, *Whole::pow(2, 1100), none},
        {"cos", cos, -inf, Value(nan_)},
    };
    for (const TrigRow& r : rows) {
        const std::optional<Value> got = r.op(r.angle);
        EXPECT_TRUE(same(got, r.expected)) << r.name << "(" << describe(r.angle) << ") gave " << describe(got)
                                           << ", expected " << describe(r.expected);
    }
}

}  // namespace
