// The one conversion of a decimal numeral to the nearest real, and the readers that share it: the
// tool's fast path and full syntax and read_operand give the same real for every numeral.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gmp_number.hpp"
#include "math_lib/operations.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// The reference: the C library's correctly rounded reading of an ASCII numeral (in the "C" locale,
// as a test runs), infinity beyond the largest real and zero below the smallest subnormal.
double reference_real(const std::string& numeral) {
    char* end = nullptr;
    const double x = std::strtod(numeral.c_str(), &end);
    EXPECT_EQ(end, numeral.c_str() + numeral.size()) << numeral;
    return x;
}

void expect_same_bits(double got, double expected, const std::string& what) {
    EXPECT_EQ(got, expected) << what;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << what;
}

TEST(RealNumeral, ReadsTheNumeralsOfEveryReader) {
    struct Row {
        std::string numeral;
        double expected;
    };
    const std::vector<Row> rows = {
        {"5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"0", 0.0},
        {"000.000", 0.0},
        {"0e99999999999999999999", 0.0},
        {"1_000.2_5", 1000.25},
        {"1500", 1500.0},
        {"1.500e3", 1500.0},
        // Trailing zeros are no significant digits: still 19 or fewer, the integer path.
        {"12345678901234567890000", 12345678901234567890000.0},
        {"1000000000000000000000000000000000", 1e33},
        {"0.00000000000000000000000000001234567890123456789", 1.234567890123456789e-29},
        // 20 digits: beyond an integer, the text path.
        {"12345678901234567891", 12345678901234567891.0},
        {"9007199254740993", 9007199254740992.0},  // a tie, to even
        {"9007199254740995", 9007199254740996.0},
        {"1e23", 1e23},
        {"8.98846567431158e307", 8.98846567431158e307},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", inf},  // rounds past the largest real
        {"1e400", inf},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},  // subnormal beside the smallest normal
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"2.4703282292062327e-324", 0.0},
        {"1e-400", 0.0},
        {"\xd9\xa1\xd9\xa2.\xd9\xa3"
         "e\xd9\xa1",
         123.0},  // Arabic-Indic digits
    };
    for (const Row& r : rows) {
        const std::optional<double> got = math_lib::real_of_numeral(r.numeral);
        ASSERT_TRUE(got) << r.numeral;
        expect_same_bits(*got, r.expected, r.numeral);
    }
}

TEST(RealNumeral, RefusesWhatIsNoNumeral) {
    for (const char* text : {"",   ".",  "e5", "1e", "1e+",  "1.2.3", "_1",  "1_",  "1__0", "1._5",    "1e_5",
                             "+1", "-1", " 1", "1 ", "0x10", "1,5",   "inf", "nan", "1f",   "\xc2\xb2"})
        EXPECT_FALSE(math_lib::real_of_numeral(text)) << text;
}

TEST(RealNumeral, DecimalIsTheNumeralOfItsDigits) {
    struct Row {
        std::uint64_t digits;
        std::int64_t exponent;
        double expected;
    };
    const std::vector<Row> rows = {
        {0, 0, 0.0},
        {0, 400, 0.0},
        {25, -3, 0.025},
        {1, 400, inf},
        {1, -400, 0.0},
        {std::numeric_limits<std::uint64_t>::max(), 0, 18446744073709551615.0},
        {std::numeric_limits<std::uint64_t>::max(), 289, inf},
        {9007199254740993, 0, 9007199254740992.0},
        {1, std::numeric_limits<std::int64_t>::max(), inf},
        {1, std::numeric_limits<std::int64_t>::min(), 0.0},
    };
    for (const Row& r : rows)
        expect_same_bits(math_lib::real_of_decimal(r.digits, r.exponent), r.expected,
                         std::to_string(r.digits) + "e" + std::to_string(r.exponent));
}

// Midpoints between two reals decided only by a nonzero digit beyond the 800 significant digits
// the conversion keeps: exactly half way a tie goes to even, the least bit more goes up. The
// underscore keeps each numeral off the plain ASCII path, on the one that bounds its digits.
TEST(RealNumeral, MidpointDecidedBeyondTheDigitsKept) {
    // 2^-1075, half the smallest subnormal, is 5^1075 x 10^-1075: 752 significant digits.
    test_support::GmpNumber five_power;
    mpz_ui_pow_ui(five_power.get(), 5, 1075);
    std::string half_smallest = five_power.text();
    half_smallest.insert(1, "_");
    const double smallest = std::numeric_limits<double>::denorm_min();
    struct Row {
        std::string numeral;
        double expected;
    };
    const std::vector<Row> rows = {
        // 2^53 + 1, half way between 2^53 and 2^53 + 2.
        {"9_007199254740993." + std::string(800, '0'), 9007199254740992.0},
        {"9_007199254740993." + std::string(800, '0') + "1", 9007199254740994.0},
        {"9_007199254740993." + std::string(784, '0') + "1", 9007199254740994.0},  // digit 801
        {"9_007199254740993." + std::string(783, '0') + "1", 9007199254740994.0},  // digit 800, kept
        {"9_007199254740993." + std::string(5000, '0') + "1", 9007199254740994.0},
        {"9_007199254740993" + std::string(784, '0') + "1e-785", 9007199254740994.0},  // in the integer
        {"0.0009_007199254740993" + std::string(800, '0') + "1e19", 9007199254740994.0},
        {"9_007199254740993." + std::string(800, '0') + "1" + std::string(900, '0'), 9007199254740994.0},
        {"\xd9\xa9"
         "007199254740993." +
             std::string(800, '0') + "1",
         9007199254740994.0},  // Arabic-Indic
        {half_smallest + "." + std::string(100, '0') + "e-1075", 0.0},
        {half_smallest + "." + std::string(47, '0') + "1e-1075", smallest},  // digit 800, kept
        {half_smallest + "." + std::string(48, '0') + "1e-1075", smallest},
        {half_smallest + std::string(1000, '0') + "1e-2076", smallest},  // in the integer
    };
    for (const Row& r : rows) {
        const std::string shown =
            r.numeral.substr(0, 24) + "... (" + std::to_string(r.numeral.size()) + " bytes)";
        const std::optional<double> got = math_lib::real_of_numeral(r.numeral);
        ASSERT_TRUE(got) << shown;
        expect_same_bits(*got, r.expected, shown);
        // The tool's full syntax reads it through the same conversion, and so does read_operand a
        // numeral with a point (digits and an exponent alone are a NatExp to it).
        const std::optional<double> token = stddev::parse_number(r.numeral);
        ASSERT_TRUE(token) << shown;
        expect_same_bits(*token, r.expected, shown);
        if (r.numeral.find('.') == std::string::npos) continue;
        const std::optional<math_lib::OperandRead> operand = math_lib::read_operand(r.numeral);
        ASSERT_TRUE(operand && operand->length == r.numeral.size()) << shown;
        expect_same_bits(std::get<double>(operand->value), r.expected, shown);
    }
}

// A count below `bound`, drawn.
std::size_t below(std::mt19937_64& rng, std::size_t bound) { return static_cast<std::size_t>(rng() % bound); }

// Digits of every length, drawn to give as many hard cases as plain ones: long runs of 9s and 0s
// (close to a power of ten), and midpoints between reals, whose last digit decides the rounding.
std::string random_digits(std::mt19937_64& rng, std::size_t count) {
    std::string digits;
    const int style = static_cast<int>(rng() % 3);
    for (std::size_t i = 0; i < count; ++i) {
        const int d = style == 0   ? static_cast<int>(rng() % 10)
                      : style == 1 ? (rng() % 4 == 0 ? 0 : 9)
                                   : (rng() % 6 == 0 ? 5 : 0);
        digits.push_back(static_cast<char>('0' + d));
    }
    if (digits[0] == '0') digits[0] = '1';
    return digits;
}

TEST(RealNumeral, EveryReaderAgreesWithTheCorrectlyRoundedReal) {
    std::mt19937_64 rng(20270102);
    for (int i = 0; i < 200000; ++i) {
        const std::size_t count = 1 + below(rng, 24);
        // Built by appending pieces: GCC 12 at -O3 takes insert() into a string for an overlapping
        // copy (-Wrestrict) that it is not.
        const std::string digits = random_digits(rng, count);
        const std::size_t point = below(rng, count + 1);
        std::string numeral;
        if (rng() % 2 == 0) numeral.append(below(rng, 5), '0');
        numeral.append(digits, 0, point);
        numeral.push_back('.');
        numeral.append(digits, point);
        const int exponent = static_cast<int>(rng() % 700) - 350;
        if (rng() % 4 != 0) {
            numeral.push_back(rng() % 2 ? 'e' : 'E');
            numeral.append(std::to_string(exponent));
        }
        const double expected = reference_real(numeral);

        const std::optional<double> converted = math_lib::real_of_numeral(numeral);
        ASSERT_TRUE(converted) << numeral;
        expect_same_bits(*converted, expected, numeral);

        // The numerals of read_operand have a point, as all of these do.
        const std::optional<math_lib::OperandRead> operand = math_lib::read_operand(numeral);
        ASSERT_TRUE(operand) << numeral;
        EXPECT_EQ(operand->length, numeral.size()) << numeral;
        expect_same_bits(std::get<double>(operand->value), expected, numeral);

        const std::string negative = "-" + numeral;
        const std::optional<double> token = stddev::parse_number(negative);
        ASSERT_TRUE(token) << negative;
        expect_same_bits(*token, -expected, negative);

        // An underscore between two digits takes the numeral off the plain ASCII path, to the one
        // that gathers digits of any script itself.
        const std::size_t pair = numeral.find_first_of("0123456789");
        if (pair + 1 < numeral.size() && numeral[pair + 1] >= '0' && numeral[pair + 1] <= '9') {
            std::string underscored = numeral.substr(0, pair + 1);
            underscored.push_back('_');
            underscored.append(numeral, pair + 1);
            const std::optional<double> general = math_lib::real_of_numeral(underscored);
            ASSERT_TRUE(general) << underscored;
            expect_same_bits(*general, expected, underscored);
        }

        // The fast path reads past the white space that ends the numeral.
        const std::string padded = negative + " " + std::string(16, ' ');
        double fast = 0;
        if (stddev::read_plain_numeral(padded.data(), fast) != nullptr)
            expect_same_bits(fast, -expected, negative);
    }
}

TEST(RealNumeral, DecimalAgreesWithTheCorrectlyRoundedReal) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t digits = rng() >> (rng() % 64);
        const std::int64_t exponent = static_cast<std::int64_t>(rng() % 700) - 360;
        const std::string numeral = std::to_string(digits) + "e" + std::to_string(exponent);
        expect_same_bits(math_lib::real_of_decimal(digits, exponent), reference_real(numeral), numeral);
    }
}

}  // namespace
