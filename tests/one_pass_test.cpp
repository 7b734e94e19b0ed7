// The one pass over the input against the routines over a sequence in memory: wherever the reads
// and the window cut the input, the same numbers, the same failure and message, the same bits.

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scan.hpp"
#include "stddev_calc.hpp"

namespace {

// What a run of the tool's routines ends with: the output line, or the whole failure message.
std::string outcome_of(const std::string& text, std::size_t window, std::size_t piece, bool one_pass) {
    stddev::TextSource source(text, piece);
    stddev::Input input(source, window);
    try {
        if (one_pass) {
            stddev::RunningSums sums;
            stddev::_feed_numbers(input, sums);
            if (sums.count() < 2) stddev::_fail("at least two numbers");
            return stddev::_output_line(sums.sample_stddev());
        }
        const std::vector<double> numbers = stddev::_read_numbers(input);
        if (numbers.size() < 2) stddev::_fail("at least two numbers");
        return stddev::_output_line(stddev::sample_stddev(numbers));
    } catch (const stddev::Failure& failure) {
        std::string message;
        stddev::report(failure, [&](std::string_view piece_of) { message.append(piece_of); });
        return message;
    }
}

// The whole text in one window, computed over the sequence in memory.
std::string in_memory(const std::string& text) {
    return outcome_of(text, text.size() + 1, text.size() + 1, false);
}

// Texts whose tokens, characters and failures straddle every cut: plain numerals of every shape,
// numerals the fast path leaves to the full syntax, white space of one to three bytes, digits of
// two bytes, and each kind of failure, alone and together.
const std::vector<std::string> texts = {
    "2 4 4 4 5 5 7 9",
    "1 2",
    "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1",
    "  \n1.5e300\t-2_000.25\r\n1e-5 12345678901234567890123 .5 5. -0 inf -Infinity\n",
    "1\xc2\xa0"
    "2\xe2\x80\x80"
    "3\xe3\x80\x80"
    "4\xc2\x85"
    "5",
    "\xd9\xa1\xd9\xa2\xd9\xa3 7 \xd9\xa0.\xd9\xa1"
    "e\xd9\xa1",  // Arabic-Indic digits
    "1 2 3 x 4 5",
    "1 2 abc\xe2\x80\x8b"
    "def 3",
    "1 x 2 \xc3",  // the bad token, then a character cut by the input's end
    "1 x 2 \xe2\x80 4 5",  // the bad token, then an undecodable byte
    "1 x 2\xc2\xa0"
    "3\xe3\x80\x80"
    "4 \xd9\xa1",  // the bad token, then characters of two and three bytes
    "1 2 3 \xff 4",
    "1 \xf0\x9f\x98\x80 2",  // a token of one four-byte character
    "1 2 \xed\xa0\x80",  // a surrogate
    "7",
    "",
    " \t\n",
    "1e400 1",
    "0 2027622351690290",
    "100000000.1 100000000.1 100000000.2",
};

TEST(OnePass, EveryCutOfTheInputGivesWhatTheWholeGives) {
    for (const std::string& text : texts) {
        const std::string expected = in_memory(text);
        for (std::size_t window = 1; window <= 24; ++window)
            for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                            std::size_t{7}, std::size_t(-1)})
                ASSERT_EQ(outcome_of(text, window, piece, true), expected)
                    << "input '" << text << "' window " << window << " piece " << piece;
    }
}

// Random inputs of many numbers, cut at random: the one pass's bits are those of the two passes.
TEST(OnePass, SameBitsAsTwoPassesOverGeneratedInputs) {
    std::mt19937_64 rng(25);
    std::uniform_real_distribution<double> uniform(-1e6, 1e6);
    const char* const separators[] = {" ", "\n", "\t", "\xc2\xa0", "  \r\n"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = 2 + static_cast<int>(rng() % 200);
        const double centre = uniform(rng);
        for (int i = 0; i < count; ++i) {
            char buffer[40];
            const double x = (rng() % 2) ? centre + uniform(rng) * 1e-9 : uniform(rng);
            std::snprintf(buffer, sizeof buffer, (rng() % 3) ? "%.17g" : "%.3f", x);
            text += buffer;
            text += separators[rng() % 5];
        }
        const std::string expected = in_memory(text);
        ASSERT_TRUE(expected.find("stddev") == std::string::npos) << expected;
        const std::size_t window = 1 + static_cast<std::size_t>(rng() % 64);
        const std::size_t piece = 1 + static_cast<std::size_t>(rng() % 97);
        ASSERT_EQ(outcome_of(text, window, piece, true), expected) << text;
    }
}

// A token longer than the window is held whole, whether it is a number or the token a failure
// quotes.
TEST(OnePass, TokensLongerThanTheWindowAreHeldWhole) {
    std::string numeral = "0.";
    for (int i = 0; i < 5000; ++i) numeral += "0_";
    numeral += "1";
    const std::string bad(20000, 'x');
    for (const std::string& text : {numeral + " 1", "1 " + bad + " 2", "1 " + bad + "\xff"}) {
        const std::string expected = in_memory(text);
        for (const std::size_t window : {std::size_t{1}, std::size_t{100}, std::size_t{4096}})
            EXPECT_EQ(outcome_of(text, window, 1000, true), expected) << window;
    }
    EXPECT_EQ(in_memory("1 " + bad + " 2"), "stddev: invalid number on input: '" + bad + "'\n");
}

}  // namespace
