// Splitting the input into numbers: the fast path for plain numerals must give the bits that the
// general conversion gives.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input.hpp"

namespace {

// One scan of a text; the input stays alive with the outcome, whose token points into it.
struct Scan {
    stddev::InputBytes input;
    stddev::NumberList numbers;
    stddev::ScanOutcome outcome;

    explicit Scan(const std::string& text) {
        EXPECT_TRUE(input.assign(text));
        outcome = stddev::scan_numbers(input, numbers);
    }
};

std::vector<double> scan(const std::string& text, stddev::ScanOutcome* outcome = nullptr) {
    const Scan s(text);
    if (outcome) *outcome = s.outcome;
    const auto view = s.numbers.view();
    return {view.begin(), view.end()};
}

// Random numerals of every length up to 21 digits, with the point anywhere, some with an exponent.
TEST(InputScan, PlainNumeralsConvertExactly) {
    std::mt19937_64 rng(12345);
    std::string text;
    std::vector<std::string> numerals;
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 21);
        std::string s = (rng() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d) s.push_back(static_cast<char>('0' + rng() % 10));
        const std::size_t point = s.size() - static_cast<std::size_t>(rng() % (digits + 1));
        s = s.substr(0, point) + "." + s.substr(point);
        if (s == "." || s == "-.") s += "5";
        if (rng() % 4 == 0) s += ((rng() % 2) ? "e" : "E-") + std::to_string(rng() % 280);
        numerals.push_back(s);
        text += s + ((i % 3) ? " " : "\n");
    }
    stddev::ScanOutcome outcome;
    const std::vector<double> got = scan(text, &outcome);
    ASSERT_EQ(outcome.status, stddev::ScanOutcome::Status::ok);
    ASSERT_EQ(got.size(), numerals.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string& s = numerals[i];
        const bool negative = s[0] == '-';
        double expected = 0;
        std::from_chars(s.data() + negative, s.data() + s.size(), expected);
        if (negative) expected = -expected;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(expected)) << s;
    }
}

// Halfway cases between two reals, where a single misplaced rounding shows.
TEST(InputScan, TiesAndNearTiesRoundToNearestEven) {
    const char* numerals[] = {"9007199254740993",    "9007199254740993.0000", "900719925474099.35",
                              "90071992547409925",   "9007199254740992.5",    "0.30000000000000001665",
                              "1234567890123456.75", "999999999999999999.9",  "1844674407370955161.5"};
    for (const char* s : numerals) {
        double expected = 0;
        std::from_chars(s, s + std::char_traits<char>::length(s), expected);
        const std::vector<double> got = scan(s);
        ASSERT_EQ(got.size(), 1u) << s;
        EXPECT_EQ(got[0], expected) << s;
    }
}

TEST(InputScan, SplitsAtEveryWhiteSpace) {
    // U+0085, U+00A0, U+2000, U+3000 and the ASCII separators, leading and trailing.
    const std::vector<double> got = scan(
        "\xc2\x85"
        "1\xc2\xa0"
        "2\xe2\x80\x80"
        "3\xe3\x80\x80"
        "4\x1f"
        "5\x0b");
    EXPECT_EQ(got, (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST(InputScan, ReportsTheFirstBadTokenOrTheFirstUndecodableByte) {
    const Scan bad_token("1 2 abc 3 def");
    EXPECT_EQ(bad_token.outcome.status, stddev::ScanOutcome::Status::invalid_number);
    EXPECT_EQ(bad_token.outcome.invalid_token, "abc");
    stddev::ScanOutcome outcome;
    scan("1 abc 2 \x80", &outcome);  // a stray continuation byte after the bad token still wins
    EXPECT_EQ(outcome.status, stddev::ScanOutcome::Status::invalid_utf8);
    EXPECT_EQ(outcome.invalid_utf8_offset, 8u);
    scan("1 \xf4\x90\x80\x80", &outcome);  // beyond U+10FFFF
    EXPECT_EQ(outcome.status, stddev::ScanOutcome::Status::invalid_utf8);
    EXPECT_EQ(outcome.invalid_utf8_offset, 2u);
}

}  // namespace
