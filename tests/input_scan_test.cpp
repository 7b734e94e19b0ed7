// Splitting the input into numbers: the fast path for plain numerals must give the bits that the
// general conversion gives.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "reading.hpp"
#include "scan.hpp"
#include "stddev_calc.hpp"
#include "white_space_mask.hpp"

namespace {

// One scan of a text, read `piece` bytes at a time through a window of `window` bytes; the input
// stays alive with the outcome, whose token points into it.
struct Scan {
    stddev::TextSource source;
    stddev::Input input;
    stddev::NumberCollector numbers;
    stddev::ScanOutcome outcome;

    explicit Scan(const std::string& text, std::size_t window = stddev::Input::default_window,
                  std::size_t piece = std::size_t(-1))
        : source(text, piece), input(source, window) {
        outcome = stddev::scan_numbers(input, numbers);
    }
};

std::vector<double> scan(const std::string& text, stddev::ScanOutcome* outcome = nullptr) {
    const Scan s(text);
    if (outcome) *outcome = s.outcome;
    return s.numbers.numbers;
}

// Scans the numerals as one input and checks each against the full syntax and against strtod,
// bit for bit (sign of zero included).
void expect_exact(const std::vector<std::string>& numerals) {
    std::string text;
    for (std::size_t i = 0; i < numerals.size(); ++i) text += numerals[i] + ((i % 3) ? " " : "\n");
    stddev::ScanOutcome outcome;
    const std::vector<double> got = scan(text, &outcome);
    ASSERT_EQ(outcome.status, stddev::ScanOutcome::Status::ok);
    ASSERT_EQ(got.size(), numerals.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string& s = numerals[i];
        const std::optional<double> full = stddev::parse_number(s);
        ASSERT_TRUE(full.has_value()) << s;
        const double expected = std::strtod((s[0] == '+' ? s.substr(1) : s).c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*full), std::bit_cast<std::uint64_t>(expected)) << s;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(expected)) << s;
    }
}

// Random numerals of every length up to 22 digits, with the point anywhere, some with an exponent
// that reaches past both ends of the reals.
TEST(InputScan, PlainNumeralsConvertExactly) {
    std::mt19937_64 rng(12345);
    std::vector<std::string> numerals;
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 22);
        std::string s = (rng() % 2) ? "-" : ((rng() % 8) ? "" : "+");
        for (int d = 0; d < digits; ++d) s.push_back(static_cast<char>('0' + rng() % 10));
        const std::size_t point =
            s.size() - static_cast<std::size_t>(rng() % static_cast<std::uint64_t>(digits + 1));
        if (rng() % 4) s = s.substr(0, point) + "." + s.substr(point);
        if (rng() % 4 == 0) s += ((rng() % 2) ? "e" : "E-") + std::to_string(rng() % 350);
        numerals.push_back(s);
    }
    expect_exact(numerals);
}

// The reals a decimal must fall on either side of: the midpoints between adjacent reals and the
// decimals of 17 to 19 digits nearest them, decimals of more than 19 digits, subnormals, and the
// thresholds of overflow and underflow.
TEST(InputScan, LongNumeralsRoundLikeTheFullSyntax) {
    std::vector<std::string> numerals = {
        "9007199254740993",
        "9007199254740993.0000",
        "900719925474099.35",
        "90071992547409925",
        "9007199254740992.5",
        "0.30000000000000001665",
        "1234567890123456.75",
        "999999999999999999.9",
        "1844674407370955161.5",
        "9999999999999999999",  // the most digits that fit 64 bits
        "18446744073709551615",  // 2^64 - 1: twenty digits
        "18446744073709551616",
        "12345678901234567890123456789",
        "0.000000000000000000000000000001234567890123456789",  // leading zeros are not counted
        "0000000000000000000000000000012345678901234567890",
        "1.7976931348623157e308",  // the largest real
        "1.7976931348623158e308",  // still below the threshold of overflow
        "1.797693134862315807937289714053e308",  // the threshold itself: to even, which is infinity
        "1.7976931348623159e308",
        "179769313486231580793728971405301e276",
        "2.2250738585072014e-308",  // the smallest normal real
        "2.2250738585072011e-308",  // the largest subnormal
        "4.9406564584124654e-324",  // the smallest subnormal
        "2.4703282292062328e-324",  // just above half of it: rounds up to it
        "2.4703282292062327e-324",  // just below half: rounds to zero
        "2.47032822920623272088e-324",
        "-2.4703282292062327e-324",
        "1e-400",
        "-0",
        "-0.0e5",
        "1e310",
        "123456789012345678e-300",
        "12345678901234567890e-330",
        "5.e3",
        ".5e-1",
        "00000000000000000000000001",
        "1e00000",
    };
    // Each side of the midpoints of random reals (normal and subnormal) and of integers beyond 2^53.
    std::mt19937_64 rng(2026);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = (i % 4 == 0) ? rng() % (std::uint64_t{1} << 52)  // subnormal
                                                : rng() % 0x7FEFFFFFFFFFFFFF;
        const double x = std::bit_cast<double>(bits);
        const long double midpoint =
            (static_cast<long double>(x) + static_cast<long double>(std::nextafter(x, 2 * x + 1))) / 2;
        for (const int digits : {16, 17, 18, 19, 20, 25}) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, midpoint);
            numerals.push_back(buffer);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t odd = ((std::uint64_t{1} << 53) + (rng() % (std::uint64_t{1} << 62))) | 1;
        numerals.push_back(std::to_string(odd));
    }
    expect_exact(numerals);
}

// A numeral that runs to the very end of the input, with nothing after it, at every length.
TEST(InputScan, NumeralsEndingTheInput) {
    std::string numeral;
    for (int length = 1; length <= 24; ++length) {
        numeral.push_back(static_cast<char>('0' + length % 10));
        const std::vector<double> got = scan("1 " + numeral);
        ASSERT_EQ(got.size(), 2u) << numeral;
        EXPECT_EQ(got[1], std::strtod(numeral.c_str(), nullptr)) << numeral;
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

// What a scan must give, found one character and one token at a time: the first undecodable
// byte, else the first token the full syntax refuses, else every number.
struct Expected {
    stddev::ScanOutcome::Status status = stddev::ScanOutcome::Status::ok;
    std::uint64_t offset = 0;
    std::string token;
    std::vector<double> numbers;
};

// The token gathered so far, ended by white space or the input's end.
void end_token(Expected& expected, std::string& token) {
    if (token.empty() || expected.status != stddev::ScanOutcome::Status::ok) return;
    if (const std::optional<double> x = stddev::parse_number(token)) {
        expected.numbers.push_back(*x);
    } else {
        expected.status = stddev::ScanOutcome::Status::invalid_number;
        expected.token = token;
    }
    token.clear();
}

Expected token_by_token(const std::string& text) {
    Expected expected;
    const std::size_t undecodable = math_lib::unicode::first_invalid_utf8(text);
    if (undecodable != std::string::npos) {
        expected.status = stddev::ScanOutcome::Status::invalid_utf8;
        expected.offset = undecodable;
        return expected;
    }
    std::string token;
    for (std::size_t i = 0; i < text.size();) {
        const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, i);
        if (math_lib::unicode::is_white_space(d.code_point))
            end_token(expected, token);
        else
            token.append(text, i, d.length);
        i += d.length;
    }
    end_token(expected, token);
    return expected;
}

void expect_outcome(const Scan& got, const Expected& expected, const std::string& where) {
    ASSERT_EQ(got.outcome.status, expected.status) << where;
    if (expected.status == stddev::ScanOutcome::Status::invalid_utf8) {
        EXPECT_EQ(got.outcome.invalid_utf8_offset, expected.offset) << where;
    } else if (expected.status == stddev::ScanOutcome::Status::invalid_number) {
        EXPECT_EQ(got.outcome.invalid_token, expected.token) << where;
    } else {
        ASSERT_EQ(got.numbers.numbers.size(), expected.numbers.size()) << where;
        for (std::size_t i = 0; i < expected.numbers.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got.numbers.numbers[i]),
                      std::bit_cast<std::uint64_t>(expected.numbers[i]))
                << where << " number " << i;
    }
}

// The text scanned in one window, and in a random window read in random pieces, against the
// token-by-token reading.
void expect_like_token_by_token(const std::string& text, std::mt19937_64& rng, int round) {
    const Expected expected = token_by_token(text);
    expect_outcome(Scan(text), expected, "whole, round " + std::to_string(round));
    const std::size_t window = 1 + static_cast<std::size_t>(rng() % 3000);
    const std::size_t piece = 1 + static_cast<std::size_t>(rng() % 5000);
    expect_outcome(Scan(text, window, piece), expected,
                   "window " + std::to_string(window) + " piece " + std::to_string(piece) + ", round " +
                       std::to_string(round));
}

// Inputs of short numerals, which the scan reads blocks of bytes at a time from the starts of
// their tokens, among the tokens and characters that it must take one at a time: long numerals
// across blocks and runs of blocks, white space and digits beyond ASCII, every kind of failure.
TEST(InputScan, DenseInputsGiveWhatTokenByTokenGives) {
    std::mt19937_64 rng(2027);
    const std::vector<std::string> rare = {std::string(70, '7'),
                                           "0." + std::string(80, '0') + "1",
                                           "1.7290442887023985e-06",
                                           "-2_000.25",
                                           "\xd9\xa1\xd9\xa2",
                                           "inf",
                                           "-0",
                                           "12345678901234567890123",
                                           "1e400",
                                           "\xc2\xa0",
                                           "\xe3\x80\x80",
                                           "\x1c",
                                           "\t\r\n",
                                           "    ",
                                           "abc",
                                           "1e",
                                           "5.",
                                           ".5",
                                           "+7",
                                           "-",
                                           "\xff",
                                           "\xe2\x80"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int count = 20 + static_cast<int>(rng() % 600);
        const int rare_in = 2 + static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) {
            if (rng() % static_cast<std::uint64_t>(rare_in) == 0) {
                const std::string& r = rare[static_cast<std::size_t>(rng() % rare.size())];
                // Failures stay rare: most inputs hold none, so that their numbers are compared.
                const bool fails = r == "abc" || r == "1e" || r == "-" || r == "\xff" || r == "\xe2\x80";
                if (fails && rng() % 4 != 0) continue;
                text += r;
            } else if (rng() % 3 == 0) {
                text += std::to_string(static_cast<int>(rng() % 20000) - 10000) + "." +
                        std::to_string(rng() % 100);
            } else {
                text += std::to_string(static_cast<int>(rng() % 2001) - 1000);
            }
            text += (rng() % 8 == 0) ? "\n" : " ";
        }
        if (rng() % 2) text.pop_back();  // a numeral may end the input
        expect_like_token_by_token(text, rng, round);
    }
}

// The mix of real data: integers, short decimals and 17-digit reals at magnitudes far apart, some
// with an exponent, whose stretches the scan reads with the uniform reader; up to every window's
// end, where it reads no further than the bytes held.
TEST(InputScan, MixedFormsGiveWhatTokenByTokenGives) {
    std::mt19937_64 rng(36);
    char real[40];
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int count = 20 + static_cast<int>(rng() % 2000);
        for (int i = 0; i < count; ++i) {
            const auto form = rng() % 20;
            if (form < 6) {
                text += std::to_string(static_cast<int>(rng() % 2001) - 1000);
            } else if (form < 12) {
                text += std::to_string(static_cast<int>(rng() % 20000) - 10000) + "." +
                        std::to_string(10 + rng() % 90);
            } else if (form < 19) {
                const double magnitude = std::pow(10.0, static_cast<double>(rng() % 13) - 6.0);
                const double x = (static_cast<double>(rng() >> 11) / 9007199254740992.0 - 0.5) * magnitude;
                std::snprintf(real, sizeof real, "%.17g", x);
                text += real;
            } else {
                text += rng() % 2 ? "0" : "1_5";  // left to the full syntax
            }
            // Mostly one byte of white space; at times more, or a space beyond ASCII.
            const auto gap = rng() % 40;
            text += gap == 0 ? "\r\n" : gap == 1 ? "  " : gap == 2 ? "\xc2\xa0" : gap < 8 ? "\n" : " ";
        }
        if (rng() % 2) text.pop_back();
        expect_like_token_by_token(text, rng, round);
    }
}

// Inputs whose shape changes along them (columns of 10-digit integers, of decimals between runs
// of spaces, of 17-digit reals, of short integers, the mix), so that the scan changes how it reads
// from stretch to stretch, with a token left to the full syntax now and then.
TEST(InputScan, ShapesChangingAlongTheInputGiveWhatTokenByTokenGives) {
    std::mt19937_64 rng(9);
    char buffer[40];
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int stretches = 2 + static_cast<int>(rng() % 8);
        for (int k = 0; k < stretches; ++k) {
            const auto shape = rng() % 5;
            const int count = 50 + static_cast<int>(rng() % 400);
            for (int i = 0; i < count; ++i) {
                if (rng() % 300 == 0) {
                    text += rng() % 2 ? "1_000 " : "\xd9\xa1 ";
                    continue;
                }
                const double x = static_cast<double>(rng() >> 11) / 9007199254740992.0 - 0.5;
                switch (shape) {
                    case 0:
                        std::snprintf(buffer, sizeof buffer, "%llu\n",
                                      static_cast<unsigned long long>(1000000000 + rng() % 9000000000));
                        break;
                    case 1:
                        std::snprintf(buffer, sizeof buffer, "%.3f   ", x * 100);
                        break;
                    case 2:
                        std::snprintf(buffer, sizeof buffer, "%.17g\n", x * 1e6);
                        break;
                    case 3:
                        std::snprintf(buffer, sizeof buffer, "%d ", static_cast<int>(rng() % 200) - 100);
                        break;
                    default:
                        std::snprintf(buffer, sizeof buffer, rng() % 2 ? "%g\n" : "%.2f\n",
                                      x * std::pow(10.0, static_cast<double>(rng() % 12) - 4));
                        break;
                }
                text += buffer;
            }
        }
        const Expected expected = token_by_token(text);
        expect_outcome(Scan(text), expected, "whole, round " + std::to_string(round));
        const std::size_t window = 64 + static_cast<std::size_t>(rng() % 5000);
        expect_outcome(Scan(text, window), expected,
                       "window " + std::to_string(window) + ", round " + std::to_string(round));
    }
}

// Where the white space and the bytes beyond ASCII of a block are, word by word as on targets
// without SSE2, and as the target computes it.
TEST(InputScan, BlockMasksFindEveryWhiteSpaceByte) {
    std::mt19937_64 rng(64);
    for (int round = 0; round < 20000; ++round) {
        char block[64];
        for (char& c : block) {
            // Mostly the bytes near the white space, so that every edge of its ranges is met.
            const unsigned b =
                (rng() % 2) ? static_cast<unsigned>(rng() % 40) : static_cast<unsigned>(rng() % 256);
            c = static_cast<char>(b);
        }
        std::uint64_t white = 0;
        std::uint64_t beyond_ascii = 0;
        for (int i = 0; i < 64; ++i) {
            const auto b = static_cast<unsigned char>(block[i]);
            if (math_lib::unicode::ascii_white_space[b]) white |= std::uint64_t{1} << i;
            if (b >= 0x80) beyond_ascii |= std::uint64_t{1} << i;
        }
        const stddev::BlockMasks by_words = stddev::masks::block_masks_by_words(block);
        ASSERT_EQ(by_words.white, white) << round;
        ASSERT_EQ(by_words.beyond_ascii, beyond_ascii) << round;
        const stddev::BlockMasks masks = stddev::block_masks(block);
        ASSERT_EQ(masks.white, white) << round;
        ASSERT_EQ(masks.beyond_ascii, beyond_ascii) << round;
    }
}

// The reading of the next stretch, from the bytes and tokens of the last one and how often their
// form changed: at each bound, on both sides.
TEST(InputScan, ChoosesTheNextReadingFromTheLastStretch) {
    using stddev::Reading;
    struct Row {
        std::size_t bytes;
        std::size_t taken;
        std::optional<std::size_t> form_changes;
        Reading expected;
    };
    const std::vector<Row> rows = {
        // Short: at most 9 bytes a token, white space included, whatever the forms.
        {900, 100, std::nullopt, Reading::blocks},
        {900, 100, 0, Reading::blocks},
        {901, 100, std::nullopt, Reading::varied},
        // Long: more than 16 bytes a token.
        {1601, 100, std::nullopt, Reading::long_tokens},
        {1601, 100, 0, Reading::long_tokens},
        {1600, 100, std::nullopt, Reading::varied},
        {1024, 0, std::nullopt, Reading::long_tokens},  // one token longer than the stretch
        // Between the two: varied until the forms are counted, then by how often they change.
        {1200, 100, std::nullopt, Reading::varied},
        {1200, 100, 25, Reading::varied},
        {1200, 100, 24, Reading::regular},
        {1200, 100, 0, Reading::regular},
        {1200, 100, 100, Reading::varied},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(stddev::next_reading(r.bytes, r.taken, r.form_changes), r.expected)
            << r.bytes << " bytes, " << r.taken << " tokens, "
            << (r.form_changes ? std::to_string(*r.form_changes) : "uncounted") << " changes";
    }
}

}  // namespace
