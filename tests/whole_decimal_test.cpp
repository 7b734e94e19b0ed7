// Whole numbers read from decimal and Whole's internal operations, against GMP: every length where
// the reading changes its way (64 bits, 20 digits, blocks of eight, limbs), digits of other
// scripts and underscores anywhere in a long numeral, and the whole value of an integral real.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gmp_number.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/whole.hpp"

using math_lib::Whole;

namespace {

test_support::GmpNumber gmp_of(const std::string& ascii) {
    test_support::GmpNumber n;
    mpz_set_str(n.get(), ascii.c_str(), 10);
    return n;
}

// Reads `text` and holds it to GMP's reading of `ascii`: the same value, held small exactly when
// it fits 64 bits.
void expect_reads_as(const std::string& text, const std::string& ascii) {
    const std::optional<Whole> w = Whole::from_decimal(text);
    ASSERT_TRUE(w) << text;
    const test_support::GmpNumber expected = gmp_of(ascii);
    EXPECT_EQ(w->to_string(), expected.text()) << text;
    EXPECT_EQ(w->to_int64().has_value(), expected.fits_int64()) << text;
}

TEST(WholeDecimal, ReadsEveryLengthAsGmpDoes) {
    std::mt19937_64 rng(7);
    std::vector<std::string> numerals = {
        "9223372036854775807",    "9223372036854775808",
        "18446744073709551615",   "18446744073709551616",
        "9999999999999999999",    "10000000000000000000",
        "99999999999999999999",   "100000000000000000000",
        "0000000000000000000001", "00000000000000000000000000000000000000000000",
    };
    for (const std::size_t digits : std::initializer_list<std::size_t>{19, 20, 21, 24, 25, 38, 39, 40, 57, 64,
                                                                       100, 1000, 4300, 4353, 20000}) {
        std::string s(1, static_cast<char>('1' + rng() % 9));
        while (s.size() < digits) s.push_back(static_cast<char>('0' + rng() % 10));
        numerals.push_back(s);
        numerals.push_back(std::string(digits, '9'));
    }
    for (const std::string& n : numerals)
        for (const char* sign : {"", "-", "+"}) expect_reads_as(sign + n, (*sign == '-' ? "-" : "") + n);
    EXPECT_EQ(*Whole::from_decimal("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

// An underscore or a digit of another script sends the reading from blocks of eight to the
// general scanner, at every offset within and after a block.
TEST(WholeDecimal, ReadsUnderscoresAndOtherScriptsAnywhereInALongNumeral) {
    const std::string ascii = "1234567890123456789012345678901234567890";  // 40 digits
    for (std::size_t at = 1; at < ascii.size(); ++at) {
        expect_reads_as(ascii.substr(0, at) + "_" + ascii.substr(at), ascii);
        // ARABIC-INDIC DIGIT FIVE in place of the digit at `at`.
        std::string other = ascii;
        other.replace(at, 1, "\xd9\xa5");
        std::string expected = ascii;
        expected[at] = '5';
        expect_reads_as(other, expected);
        for (const char* bad : {"__", ".", "\xc2\xb2", " "})
            EXPECT_FALSE(Whole::from_decimal(ascii.substr(0, at) + bad + ascii.substr(at))) << at << bad;
    }
    for (const std::string& bad : {ascii + "_", "_" + ascii, ascii + "x", "-_" + ascii, "--" + ascii})
        EXPECT_FALSE(Whole::from_decimal(bad)) << bad;
    expect_reads_as("\xd9\xa1" + ascii, "1" + ascii);  // led by another script's digit
}

TEST(WholeDecimal, RefusesMoreDigitsThanTheBoundHoldsAfterReadingThem) {
    // 10^1262610 has 4,194,296 bits, within the bound; 1,262,614 digits are refused by their count.
    EXPECT_TRUE(Whole::from_decimal("1" + std::string(1'262'610, '0')));
    EXPECT_FALSE(Whole::from_decimal(std::string(1'262'614, '9')));
    // Leading zeros count as digits for the bound, as the notations count them.
    EXPECT_FALSE(Whole::from_decimal(std::string(1'262'614, '0') + "1"));
}

TEST(WholeOperations, TheWholeValueOfAnIntegralRealIsExact) {
    const double max = std::numeric_limits<double>::max();
    for (const double k :
         {0.0, -0.0, 1.0, -1.0, 0x1p62, 0x1p63, -0x1p63, 0x1p64, -0x1p64, 0x1.fffffffffffffp63,
          0x1.fffffffffffffp64, 0x1.0000000000001p96, 1e300, -1e300, max, -max, 0x1p1023}) {
        const std::optional<Whole> w = math_lib::detail::whole_equal_to(k);
        ASSERT_TRUE(w) << k;
        test_support::GmpNumber expected;
        mpz_set_d(expected.get(), k);
        EXPECT_EQ(w->to_string(), expected.text()) << k;
        EXPECT_EQ(w->to_int64().has_value(), expected.fits_int64()) << k;
        EXPECT_EQ(*w <=> k, std::partial_ordering::equivalent) << k;
    }
    for (const double k : {0.5, -1.5, 0x1p-1074, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(math_lib::detail::whole_equal_to(k)) << k;
}

TEST(WholeOperations, ParityOfEveryHolding) {
    const struct {
        const char* digits;
        bool even;
    } rows[] = {
        {"0", true},
        {"-1", false},
        {"-9223372036854775808", true},
        {"9223372036854775808", true},
        {"18446744073709551617", false},
        {"-18446744073709551617", false},
        {"340282366920938463463374607431768211456", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(math_lib::detail::is_even(*Whole::from_decimal(r.digits)), r.even) << r.digits;
}

}  // namespace
