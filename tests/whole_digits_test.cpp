// A Whole to and from the digits of its magnitude in a base 2^k: the same values as through its
// bytes, at every digit size and across limb boundaries, each value in its one form, the bound kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/whole.hpp"

using math_lib::Whole;

namespace {

using Digits = std::vector<std::uint32_t>;

Whole parse(const std::string& s) { return *Whole::from_decimal(s); }

Digits digits_of(const Whole& w, unsigned digit_bits) {
    // The buffer is sized by the predicted count, then cut to the count actually written, so a
    // disagreement between the two shows up in the size of the result.
    Digits out(w.magnitude_digit_count(digit_bits));
    out.resize(w.magnitude_digits(out.data(), digit_bits));
    return out;
}

// An empty vector may pass a null pointer here, together with a size of 0.
std::optional<Whole> from_digits(bool negative, const Digits& d, unsigned digit_bits) {
    return Whole::from_magnitude_digits(negative, d.data(), d.size(), digit_bits);
}

TEST(WholeDigits, ReadsThirtyBitDigitsAsCPythonHoldsThem) {
    struct Row {
        bool negative;
        Digits digits;
        Whole expected;
    };
    // Digit i weighs 2^(30 i). Two full digits and a 7 give 60 + 3 one bits, which is INT64_MAX;
    // an 8 in the third place is 8 x 2^60 = 2^63, which fits 64 bits only when negative. In the
    // 2^128 + 1 row, 0x100 in the fifth place is 2^8 x 2^120.
    const std::vector<Row> rows = {
        {false, {}, 0},
        {true, {0, 0}, 0},  // no negative zero
        {false, {5}, 5},
        {true, {1, 0, 0}, -1},  // high zero digits say nothing
        {false, {0, 1}, 1073741824},
        {false, {0x3fffffff, 0x3fffffff, 0x7}, INT64_MAX},
        {true, {0, 0, 8}, INT64_MIN},
        {false, {0, 0, 8}, parse("9223372036854775808")},
        {false, {0, 0, 0, 0, 0, 1}, parse("1427247692705959881058285969449495136382746624")},  // 2^150
        {true, {1, 0, 0, 0, 0x100}, parse("-340282366920938463463374607431768211457")},  // 2^128 + 1
        {false, {0xc0000001}, 1},  // bits above the digit's are no part of it
    };
    for (const Row& r : rows) {
        const std::optional<Whole> w = from_digits(r.negative, r.digits, 30);
        ASSERT_TRUE(w) << r.expected.to_string();
        EXPECT_EQ(*w, r.expected);
        // Equality of value is not enough: both must also agree on whether they fit an int64,
        // which tells the small form from the large one.
        EXPECT_EQ(w->to_int64().has_value(), r.expected.to_int64().has_value()) << r.expected.to_string();
    }
}

// The value built from bytes is the reference: its digits are written at each size, checked for
// form, and read back. The fixed seed makes a failure repeatable.
TEST(WholeDigits, RoundTripsAtEveryDigitSizeAndMatchesTheBytes) {
    std::mt19937_64 random(7);
    // Lengths sit on and beside the places where digits and words line up: 8 bytes fill 64 bits,
    // and 120 bytes are 960 bits, both 32 digits of 30 bits and 15 words of 64.
    for (const std::size_t bytes :
         std::vector<std::size_t>{1, 7, 8, 9, 16, 17, 31, 64, 65, 113, 119, 120, 121, 240, 1000, 4096}) {
        std::vector<unsigned char> magnitude(bytes);
        for (unsigned char& b : magnitude) b = static_cast<unsigned char>(random());
        magnitude.back() |= 1;  // exactly `bytes` bytes
        for (const bool negative : {false, true}) {
            const Whole w = *Whole::from_magnitude_bytes(negative, magnitude.data(), magnitude.size());
            for (const unsigned digit_bits : {1u, 7u, 8u, 15u, 16u, 30u, 31u, 32u}) {
                const Digits d = digits_of(w, digit_bits);
                ASSERT_EQ(d.size(), w.magnitude_digit_count(digit_bits)) << bytes << " " << digit_bits;
                // The count must be tight: a zero on top would mean one digit too many.
                ASSERT_NE(d.back(), 0u);
                // No bits may stand above the digit size. The shift is split because shifting a
                // 32-bit value by 32 at once is undefined; for 32-bit digits it goes by 31 and
                // then by 1.
                for (const std::uint32_t digit : d) ASSERT_EQ(digit >> (digit_bits - 1) >> 1, 0u);
                const std::optional<Whole> back = from_digits(negative, d, digit_bits);
                ASSERT_TRUE(back);
                EXPECT_EQ(*back, w) << bytes << " bytes, " << digit_bits << "-bit digits";
                EXPECT_EQ(back->sign(), w.sign());
            }
        }
    }
}

TEST(WholeDigits, WritesSmallValuesAndZero) {
    EXPECT_EQ(digits_of(0, 30), Digits{});
    EXPECT_EQ(digits_of(-5, 30), Digits{5});
    // The magnitude 2^63 has no positive int64, so a writer that simply negated the value would
    // overflow here.
    EXPECT_EQ(digits_of(INT64_MIN, 30), (Digits{0, 0, 8}));
    EXPECT_EQ(digits_of(parse("-18446744073709551617"), 32), (Digits{1, 0, 1}));
}

TEST(WholeDigits, KeepsTheBoundAndRefusesDigitSizesBeyondAWord) {
    const std::size_t count = math_lib::max_whole_bits / 30;  // 30 x count bits, within the bound
    Digits d(count + 1, 0);
    // The array is one digit longer than the bound allows, but its top digit is zero; the size of
    // the value must decide, not the length of the array.
    d[count - 1] = 1;
    EXPECT_TRUE(from_digits(false, d, 30));
    // The shift is the remainder of max_whole_bits by 30, so it stays inside a digit, and the bit
    // set is bit number max_whole_bits counted from 0: the lowest one out of range.
    d[count] = 1u << (math_lib::max_whole_bits - 30 * count);  // one bit beyond it
    EXPECT_FALSE(from_digits(false, d, 30));
    EXPECT_FALSE(from_digits(false, Digits{1}, 0));
    EXPECT_FALSE(from_digits(false, Digits{1}, 33));
    // A refused digit size must return 0 before the buffer is touched, since the pointer is null.
    EXPECT_EQ(Whole(5).magnitude_digits(nullptr, 33), 0u);
}

TEST(WholeDigits, AssignsIntoOneWholeWhateverItHeldBefore) {
    // One Whole takes values of every size in turn, its block growing, shrinking and going away:
    // each is what from_magnitude_digits reads.
    std::mt19937_64 random(11);
    const auto random_digits = [&](std::size_t count) {
        Digits d(count);
        for (std::uint32_t& digit : d) digit = static_cast<std::uint32_t>(random()) & 0x3fffffff;
        // An odd top digit is never zero, so the value really takes `count` digits. The guard is
        // needed because back() on an empty vector is undefined.
        if (count > 0) d.back() |= 1;
        return d;
    };
    Whole w;
    // The order matters, as w is reused: 3 to 5000 grows, 5000 to 4999 shrinks by a single digit,
    // and 1, 0 and 2 digits are at most 60 bits and fit an int64 before 64 digits need a block
    // again.
    for (const std::size_t count : std::vector<std::size_t>{40, 4000, 3, 5000, 4999, 1, 0, 2, 64, 3000, 33}) {
        const Digits d = random_digits(count);
        const bool negative = count % 2 == 1;
        ASSERT_TRUE(w.assign_magnitude_digits(negative, d.data(), d.size(), 30)) << count;
        // A freshly read Whole has no earlier contents, so anything left in w from the previous
        // round makes the two differ.
        const Whole expected = *from_digits(negative, d, 30);
        EXPECT_EQ(w, expected) << count << " digits";
        EXPECT_EQ(w.to_int64().has_value(), expected.to_int64().has_value()) << count << " digits";
    }
    // Refused: the value stays as it was.
    const Whole before = w;
    // Rounded up past the bound: 30 x count exceeds max_whole_bits, so a 1 in digit `count` is too
    // large whatever the remainder.
    const std::size_t count = math_lib::max_whole_bits / 30 + 1;
    Digits beyond(count + 1, 0);
    beyond[count] = 1;
    EXPECT_FALSE(w.assign_magnitude_digits(false, beyond.data(), beyond.size(), 30));
    // The single digit passed is zero, so only the digit size of 33 can be the ground for refusal.
    EXPECT_FALSE(w.assign_magnitude_digits(false, beyond.data(), 1, 33));
    // w still holds the nonzero 33-digit value of the last round, so clearing it or writing part
    // of it before refusing would show.
    EXPECT_EQ(w, before);
}

}  // namespace
