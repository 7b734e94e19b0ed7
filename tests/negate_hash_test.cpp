// negate, which is multiply by the whole -1 written once, and hashing consistent with ==.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;
using test_support::none;
using test_support::same;

namespace {

const double inf = std::numeric_limits<double>::infinity();
const Whole two_to_64 = *Whole::pow(2, 64);

TEST(Negate, IsMultiplicationByMinusOne) {
    const struct {
        Value val;
        std::optional<Value> expected;
    } rows[] = {
        {5, Value(-5)},
        {0, Value(0)},
        {std::numeric_limits<std::int64_t>::min(), Value(*Whole::from_decimal("9223372036854775808"))},
        {*Whole::from_decimal("-9223372036854775808"), Value(*Whole::from_decimal("9223372036854775808"))},
        {two_to_64, Value(*(Whole(0) - two_to_64))},
        {2.5, Value(-2.5)},
        {0.0, Value(-0.0)},  // the sign of zero changes too
        {-0.0, Value(0.0)},
        {-inf, Value(inf)},
        {NatExp(2, 3), Value(NatExp(-2, 3))},  // stays a NatExp, its power untouched
        {NatExp(-2.5, 1.5), Value(NatExp(2.5, 1.5))},
        {NatExp(two_to_64, -1), Value(NatExp(*(Whole(0) - two_to_64), -1))},
        {Root(9, 2), Value(-3.0)},  // other records: the real
        {Logarithm(8, 2, 3), Value(-9.0)},
        {Root(-8, 2), none},  // records without a real value
        {Logarithm(0, 2), none},
        {Text{"5"}, none},
    };
    for (const auto& r : rows) {
        const std::optional<Value> got = negate(r.val);
        EXPECT_TRUE(same(got, r.expected)) << "negate(" << describe(r.val) << ") gave " << describe(got);
        // The rule it names: multiply by the whole -1.
        EXPECT_TRUE(same(got, multiply(Whole(-1), r.val))) << describe(r.val);
    }
    // NaN stays NaN, with its sign bit flipped.
    const std::optional<Value> n = negate(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(n && std::holds_alternative<double>(*n));
    EXPECT_TRUE(std::isnan(std::get<double>(*n)));
    EXPECT_TRUE(std::signbit(std::get<double>(*n)));
}

TEST(Hash, EqualValuesHashAlikeWhateverTheirHistory) {
    const Whole large = *Whole::from_decimal("123456789012345678901234567890");
    const Whole large_copy =
        large;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the point
    const struct {
        Value a, b;
    } equal[] = {
        {*summ(1, 1), Whole(2)},
        {*difference(*summ(two_to_64, 1), 1), two_to_64},  // computed back below 2^64 + 1
        {*difference(*summ(two_to_64, 5), two_to_64), Whole(5)},  // back into the word
        {large, large_copy},
        {0.0, -0.0},  // equal reals
        {*summ(0.5, 0.5), 1.0},
        {Text{"abc"}, Text{std::string("ab") + "c"}},
        {NatExp(0.0, 2), NatExp(-0.0, 2)},
        {*summ(NatExp(15, 3), NatExp(2, 1)), NatExp(1502, 1)},
        {Logarithm(8, 2, 3), Logarithm(8, 2, 3)},
    };
    const std::hash<Value> hash;
    for (const auto& r : equal) {
        ASSERT_EQ(r.a, r.b) << describe(r.a);
        EXPECT_EQ(hash(r.a), hash(r.b)) << describe(r.a);
    }
    EXPECT_EQ(std::hash<Whole>{}(large), std::hash<Whole>{}(large_copy));
    const Whole back = std::get<Whole>(*difference(*summ(two_to_64, 1), 1));
    EXPECT_EQ(std::hash<Whole>{}(back), std::hash<Whole>{}(two_to_64));
}

TEST(Hash, KeysUnorderedContainers) {
    // Values that differ, in kind or in value, stay apart; equal ones fall together.
    std::unordered_set<Value> set;
    for (const Value& v : std::vector<Value>{1, 1.0, Text{"1"}, NatExp(1, 0), Root(1, 1), Logarithm(1, 2, 1),
                                             2, two_to_64, *summ(1, 1), 1.0, -0.0, 0.0, NatExp(1, 0)})
        set.insert(v);
    EXPECT_EQ(set.size(), 9U);
    std::unordered_map<Whole, int> counts;
    for (int i = 0; i < 1000; ++i) ++counts[Whole(i % 10)];
    ++counts[two_to_64];
    ++counts[*Whole::pow(2, 64)];
    EXPECT_EQ(counts.size(), 11U);
    EXPECT_EQ(counts[two_to_64], 2);
    // Neighbouring wholes spread over the buckets rather than chaining in a few.
    std::unordered_set<std::size_t> hashes;
    for (int i = 0; i < 1000; ++i) hashes.insert(std::hash<Whole>{}(Whole(i)) % 1024);
    EXPECT_GT(hashes.size(), 500U);
}

// A hash is a result like any other: the same on every target. Texts are read eight bytes at a
// time, which must not make the order of the bytes in a word count. The figures are those of a
// 64-bit build; a 32-bit size_t holds their low half.
TEST(Hash, TheSameInEitherByteOrder) {
    const struct {
        Value val;
        std::uint64_t expected;
    } rows[] = {
        {Text{""}, 0x5d3d803978be23e5},
        {Text{"abc"}, 0x532989aad7ce56dd},  // the tail alone
        {Text{"abcdefgh"}, 0x7e60f6ef83d02588},  // one word
        {Text{"abcdefghijk"}, 0x948f173d76b07261},  // a word and a tail
        {Text{"0123456789abcdef"}, 0xf64e82a4028ab09b},  // two words
        {Whole(-5), 0xf479359f9746b01e},
        {-2.5, 0x2e38161b16aed209},
    };
    for (const auto& r : rows)
        EXPECT_EQ(hash_value(r.val), static_cast<std::size_t>(r.expected))
            << describe(r.val) << std::hex << ": 0x" << hash_value(r.val);
}

}  // namespace
