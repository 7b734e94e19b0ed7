// Values read back from what to_string writes: every kind both ways, the texts it never writes
// refused, and round trips over fields of every kind.

#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"
#include "value_matchers.hpp"

using namespace math_lib;
using test_support::describe;
using test_support::same;

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();

Whole whole(const std::string& digits) { return *Whole::from_decimal(digits); }

// Longer than the notations take: written, and read, as a constructor call.
const std::string digits_5000 = "1" + std::string(4999, '0');
const Whole long_whole = whole(digits_5000);

TEST(ValueReader, ReadsWhatToStringWrites) {
    struct Row {
        Value val;
        std::string text;
    };
    const std::vector<Row> rows = {
        {Whole(0), "0"},
        {Whole(5), "5"},
        {Whole(-1498), "-1498"},
        {whole("-18446744073709551616"), "-18446744073709551616"},
        {long_whole, digits_5000},
        {2.0, "2.0"},  // a real, not the whole 2
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e100, "1e+100"},
        {1e-10, "1e-10"},  // not NatExp(1, -10)
        {1e-05, "1e-05"},
        {1.5e-10, "1.5e-10"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan_, "nan"},
        {Text{"abc"}, "'abc'"},
        {Text{""}, "''"},
        {Text{"it's"}, "\"it's\""},
        {Text{"it's \"so\""}, "'it\\'s \"so\"'"},
        {Text{"a\\b"}, "'a\\\\b'"},
        {Text{"\xc3\xa9 \"\xe2\x82\xac\""}, "'\xc3\xa9 \"\xe2\x82\xac\"'"},  // printable: as it is
        {Text{"a\nb\x7f"}, "'a\\x0ab\\x7f'"},
        {Text{"\xc2\x85"}, "'\\x85'"},  // U+0085
        {Text{"\xe2\x80\x8b"}, "'\\u200b'"},
        {Text{"\xf3\xa0\x80\x81"}, "'\\U000e0001'"},
        {NatExp(25, -3), "25e-3"},
        {NatExp(), "1e1"},
        {NatExp(1, -10), "NatExp(1, -10)"},
        {NatExp(1, -9), "1e-9"},  // the real is 1e-09
        {Root(9, 2), "2_/9"},
        {Root(-8, -3), "-3_/-8"},
        {Logarithm(8, 2, 3), "3log2(8)"},
        {Logarithm(8, 2, 1.0), "log2(8)"},
        {Logarithm(8, 2, 1), "1log2(8)"},
        {Logarithm(-8, -2, -3), "-3log-2(-8)"},
        {NatExp(4.0, 2), "NatExp(4.0, 2)"},
        {NatExp(5, 2.0), "NatExp(5, 2.0)"},
        {Root(9.5, -2), "Root(9.5, -2)"},
        {Logarithm(nan_, 1e100, -0.0), "Logarithm(nan, 1e+100, -0.0)"},
        {Logarithm(8, 2, -inf), "Logarithm(8, 2, -inf)"},
        {NatExp(long_whole, 1), "NatExp(" + digits_5000 + ", 1)"},
        {Logarithm(8, long_whole, 1.0), "Logarithm(8, " + digits_5000 + ", 1.0)"},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(to_string(r.val) == r.text) << describe(r.val).substr(0, 80);
        const std::optional<Value> back = from_string(r.text);
        EXPECT_TRUE(same(back, r.val)) << r.text.substr(0, 80) << " read as " << describe(back);
    }
}

// A byte that is not UTF-8, 0xhh, is written as the lone surrogate "\udchh", which no character
// is written as, and reads back as that byte: the text read is the text written, byte for byte,
// and the byte 0x80 and the character U+0080 stay two texts.
TEST(ValueReader, ByteThatIsNotUtf8ReadsBackAsThatByte) {
    struct Row {
        std::string bytes, text;
    };
    const std::vector<Row> rows = {
        {"\x80", "'\\udc80'"},
        {"\xc2\x80", "'\\x80'"},  // the character U+0080
        {"\xff", "'\\udcff'"},
        {"\xc3\xbf", "'\xc3\xbf'"},  // the character U+00FF, printable
        {"a\xc3", "'a\\udcc3'"},  // a character cut short
        {"\xc3\xc2\x85", "'\\udcc3\\x85'"},  // a lead byte before U+0085
        {"\xe9", "'\\udce9'"},
        {"a\xff\xc3\xa9", "'a\\udcff\xc3\xa9'"},
        {"\xe2\x82", "'\\udce2\\udc82'"},
        {"\xed\xa0\x80", "'\\udced\\udca0\\udc80'"},  // an encoded surrogate: three bytes, not one
        {"\xc0\xaf", "'\\udcc0\\udcaf'"},  // overlong
        {"\xf4\x90\x80\x80", "'\\udcf4\\udc90\\udc80\\udc80'"},  // beyond U+10FFFF
        {"it's\xff", "\"it's\\udcff\""},
        {"\\\xff'", "\"\\\\\\udcff'\""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(to_string(Text{r.bytes}), r.text);
        EXPECT_TRUE(same(from_string(r.text), Value(Text{r.bytes})))
            << r.text << " read as " << describe(from_string(r.text));
    }
}

// Any bytes at all read back as themselves: valid UTF-8 of every length mixed with bytes that are
// not, controls, quotes and backslashes.
TEST(ValueReader, AnyBytesRoundTrip) {
    std::mt19937_64 rng(20270104);
    const std::vector<std::string> pieces = {
        "a",
        "'",
        "\"",
        "\\",
        "\\x41",
        "\\udc80",
        "\n",
        "\x7f",
        std::string(1, '\0'),
        "\xc2\x80",
        "\xc2\x85",
        "\xc3\xa9",
        "\xe2\x80\x8b",
        "\xe2\x82\xac",
        "\xed\x9f\xbf",
        "\xef\xbb\xbf",
        "\xf0\x9f\x98\x80",
        "\xf4\x8f\xbf\xbf",
        "\xf3\xb0\x80\x80",
    };
    const auto below = [&](std::size_t bound) { return static_cast<std::size_t>(rng() % bound); };
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        for (std::uint64_t n = rng() % 12; n > 0; --n) {
            const std::uint64_t pick = rng() % 3;
            if (pick == 0)
                s.push_back(static_cast<char>(rng()));  // any byte, most of them not UTF-8 alone
            else if (pick == 1)
                s += pieces[below(pieces.size())];
            else
                s += pieces[below(pieces.size())].substr(0, 1 + below(3));  // a character cut short
        }
        const std::string text = to_string(Text{s});
        const std::optional<Value> back = from_string(text);
        ASSERT_TRUE(same(back, Value(Text{s}))) << text << " read as " << describe(back);
    }
}

TEST(ValueReader, RefusesWhatToStringNeverWrites) {
    const std::vector<std::string> texts = {
        "",
        " 5",
        "5 ",
        "5\n",
        "1 2",
        "+5",
        "--5",
        "-0",
        "05",
        "1_000",
        "\xd9\xa1",  // a digit of another script
        "0x10",
        "5x",
        "x",
        "2.00",
        "2.",
        ".5",
        "1.0e+100",
        "1E+100",
        "1e+0100",
        "1.0e+400",
        "+inf",
        "INF",
        "infinity",
        "-nan",
        "NaN",
        "nan(1)",
        "25E-3",
        "1e5e7",
        "25e+3",
        "e5",
        "2_/9_/4",
        "2_/ 9",
        "3log2(8",
        "3log2(8))",
        "LOG2(8)",
        "NatExp(1)",
        "NatExp(1, 2, 3)",
        "NatExp(1,2)",
        "NatExp( 1, 2)",
        "NatExp(1, 2) ",
        "NatExp(4.0, 2",
        "NatExp(25, -3)",  // has a notation
        "NatExp(1, -9)",
        "Logarithm(8, 2, 1.0)",
        "natexp(4.0, 2)",
        "Root(2.5, x)",
        "'abc",
        "abc'",
        "'",
        "'a'b'",
        "\"abc\"",  // no single quote to avoid
        "'it\\'s'",  // written in double quotes
        "\"it\\'s\"",
        "'\\x41'",  // written as A
        "'\\x0A'",
        "'\\X0a'",
        "'\\x0'",
        "'\\u00e9'",  // printable: written as it is
        "'\\xc3\\xa9'",
        "'\\ud800'",  // a lone surrogate that no byte stands for
        "'\\udfff'",
        "'\\udc7f'",
        "'\\udc41'",  // the byte A: written as A
        "'\\udcc3\\udca9'",  // the bytes of a valid character: written as it is
        "'\\U0000dc80'",  // written \udc80
        "'\\udc80\\ud800'",
        "'\\U00110000'",
        "'\\q'",
        "'a\\'",
        "'\xff'",  // a byte that is not UTF-8, raw
        "'\t'",
        std::string(1'300'000, '9'),  // beyond max_whole_bits
        "NatExp(" + std::string(1'300'000, '9') + ", 1)",
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(from_string(text)) << text.substr(0, 40) << " read as " << describe(from_string(text));
}

// Records of every shape, with fields of either kind and every sort of real, read back the same.
TEST(ValueReader, RecordsRoundTrip) {
    const std::vector<Number> fields = {
        Whole(0), Whole(-7), Whole(10), long_whole, 0.5, -0.0, 1e-10, 5e-324, inf, nan_,
    };
    const auto check = [](const Value& v) {
        const std::string text = to_string(v);
        EXPECT_TRUE(same(from_string(text), v))
            << text.substr(0, 80) << " read as " << describe(from_string(text));
    };
    for (const Number& a : fields) {
        check(std::visit([](const auto& n) -> Value { return n; }, a));
        for (const Number& b : fields) {
            check(NatExp(a, b));
            check(Root(a, b));
            check(Logarithm(a, b, 1.0));
            for (const Number& c : fields) check(Logarithm(a, b, c));
        }
    }
}

TEST(ValueReader, LargestWholeNumber) {
    const Whole half = *Whole::pow(2, max_whole_bits - 1);
    const Whole largest = *(*(half - 1) + half);  // 2^max_whole_bits - 1
    EXPECT_TRUE(same(from_string(to_string(largest)), Value(largest)));
    EXPECT_TRUE(same(from_string(to_string(Root(largest, 2))), Value(Root(largest, 2))));
    EXPECT_FALSE(from_string(to_string(largest) + "0"));
}

}  // namespace
