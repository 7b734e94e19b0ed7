// The uniform reader of plain numerals: for every token it takes, the end and the bits that the
// full syntax gives; every token it leaves goes to the full syntax, and it leaves none that the
// plain reader takes except those it cannot hold (more than 19 significant digits, a token of 32
// bytes or more).

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "number_syntax.hpp"
#include "plain_numeral.hpp"
#include "uniform_numeral.hpp"

namespace {

// What the uniform reader gives for `token`, ended by white space and followed by the bytes that
// its reach may read; nullopt where it leaves the token.
struct Read {
    std::optional<double> value;
    std::size_t length = 0;
};

Read read_uniform(const std::string& token, char white = ' ') {
    const std::string padded = token + white + std::string(stddev::uniform::reach + 8, ' ');
    double x = 0;
    const char* const after = stddev::read_uniform_numeral(padded.data(), x);
    if (after == nullptr) return {};
    return {x, static_cast<std::size_t>(after - padded.data())};
}

// The digits of a plain numeral from its first nonzero one to the end of its digits, the point
// and the exponent left out: "-0.0120e5" has 3.
std::size_t significant_digits(const std::string& token) {
    const std::size_t first = token.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    std::size_t count = 0;
    for (std::size_t i = first; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i)
        count += token[i] >= '0' && token[i] <= '9';
    return count;
}

// The token read as the full syntax and the plain reader read it.
void expect_like_the_full_syntax(const std::string& token) {
    const Read got = read_uniform(token);
    if (!got.value) {
        // Left: only what the full syntax refuses, or what the uniform reader cannot hold.
        const std::string padded = token + " " + std::string(16, ' ');
        double plain = 0;
        if (stddev::read_plain_numeral(padded.data(), plain) != nullptr) {
            EXPECT_TRUE(token.size() >= 32 || significant_digits(token) > 19)
                << token << ": taken by the plain reader, left by the uniform one";
        }
        return;
    }
    const std::optional<double> expected = stddev::parse_number(token);
    ASSERT_TRUE(expected) << token;
    EXPECT_EQ(got.length, token.size()) << token;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got.value), std::bit_cast<std::uint64_t>(*expected)) << token;
}

TEST(UniformNumeral, ReadsEveryFormLikeTheFullSyntax) {
    struct Row {
        std::string token;
        bool taken;
    };
    const std::vector<Row> rows = {
        {"7", true},
        {"-967", true},
        {"+42", true},
        {"-6900.55", true},
        {"5.", true},
        {".5", true},
        {"-0.004360969312584054", true},  // leading zeros before the 16 significant digits
        {"927569.5644510929", true},
        {"-1.7290442887023985e-06", true},
        {"9.395188993053841E+06", true},
        {"1e5", true},
        {"1234567890123456789", true},  // 19 digits: the most it takes
        {"-123456789012345678", true},  // 18
        {"1.23456789012345678e-7", true},
        {"0.00000001234567890123456789", true},  // 19 after leading zeros, 28 bytes
        {"1.234567890123456789", true},
        {"0.0000000000001234567890123456789", false},  // 32 bytes
        {"12345678901234567890", false},  // 20 significant digits
        {"9007199254740993", true},  // a tie, to even
        {"123456789012345.6", true},  // 16 digits, the point after the 15th
        {"12345678901234.56", true},
        {"1e-400", true},
        {"1e400", true},
        {"1e123456", false},  // an exponent of six digits
        {"0", true},
        {"-0.00", true},  // with its sign
        {"0e999", true},
        {"-000.000e-5", true},
        {"", false},
        {"-", false},
        {".", false},
        {"1.2.3", false},
        {"1e", false},
        {"1e+", false},
        {"1x", false},
        {"1_000", false},
        {"--1", false},
    };
    for (const Row& r : rows) {
#if defined(__SSE2__)
        // Without SSE2 the plain reader stands in, which takes longer tokens too.
        EXPECT_EQ(read_uniform(r.token).value.has_value(), r.taken) << r.token;
#endif
        expect_like_the_full_syntax(r.token);
    }
    // Every ASCII white space ends a numeral.
    for (const char white : {'\t', '\n', '\v', '\f', '\r', '\x1c', '\x1f', ' '}) {
        const Read got = read_uniform("-12.5e1", white);
        ASSERT_TRUE(got.value) << static_cast<int>(white);
        EXPECT_EQ(*got.value, -125.0);
        EXPECT_EQ(got.length, 7u);
    }
}

// Random numerals of every shape the reader decides on: the sign, leading zeros, the point at
// every place among 1 to 21 digits or none, an exponent or none, and a byte after that may end the
// token or not.
TEST(UniformNumeral, RandomNumeralsGiveTheBitsOfTheFullSyntax) {
    std::mt19937_64 rng(36);
    const std::string endings[] = {"", "", "", "", "x", "_", ".", "e", "\xc2\xa0"};
    for (int i = 0; i < 300000; ++i) {
        std::string token;
        const auto sign = rng() % 4;
        if (sign == 1) token += '-';
        if (sign == 2) token += '+';
        token.append(static_cast<std::size_t>(rng() % 4 == 0 ? rng() % 6 : 0), '0');
        const std::size_t count = 1 + static_cast<std::size_t>(rng() % 21);
        // Built by appending pieces: GCC 12 at -O3 takes insert() into a string for an overlapping
        // copy (-Wrestrict) that it is not.
        const auto point = static_cast<std::size_t>(rng() % (count + 2));
        for (std::size_t d = 0; d < count; ++d) {
            if (d == point) token += '.';
            const auto style = rng() % 4;
            token += static_cast<char>('0' + (style == 0   ? 9
                                              : style == 1 ? 0
                                                           : static_cast<int>(rng() % 10)));
        }
        if (point == count) token += '.';
        if (rng() % 3 == 0) {
            token += rng() % 2 ? 'e' : 'E';
            const auto exp_sign = rng() % 3;
            if (exp_sign == 1) token += '-';
            if (exp_sign == 2) token += '+';
            token += std::to_string(rng() % (rng() % 2 ? 30 : 400));
        }
        token += endings[rng() % std::size(endings)];
        expect_like_the_full_syntax(token);
        if (HasFailure()) return;
    }
}

}  // namespace
