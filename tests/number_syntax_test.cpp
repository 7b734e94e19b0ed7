// The number syntax of the tool's input.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "number_syntax.hpp"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// The two midpoints beside the smallest normal real 2^-1022, written in full: (2^53 - 1) * 5^1075 and
// (2^53 + 1) * 5^1075, each times 10^-1075. With 768 significant digits they are as long as a
// midpoint between two reals gets: a reader that keeps fewer digits, one nonzero digit standing for
// the rest, takes the first for a little less than the tie and rounds it down.
const std::string midpoint_below_min_normal =
    "2225073858507201136057409796709131975934819546351645648023426109724822222021076945516529523908135087"
    "9141491589130396211068700864386945946455276572074078206217433799881410632673292535522868813721490129"
    "8112245145188984905722230728525513315575501591439747639798341180199932396254828901710708185069063066"
    "6655994938275772572015763062690663332647565300009245888316433037779791869612049497390377829704905051"
    "0806099407302629371289589500035837999672072543043602840788957717961509455167482434710307026091446215"
    "7228988025818254518032570701886087211312807951223342628836862232150377566662250398253433597456888442"
    "3900265498198385487948292206894721689831099698365846814022854243330660339850886445804001034933970427"
    "56718644338377048603786162277173854562306587467901408672332763671875";
const std::string midpoint_above_min_normal =
    "2225073858507201630123055637955676152503612414573018013083228724049586647606759446192036794116886953"
    "2139855205490320009034347818844123255721843675633476170205181759989229413936299667425982858999948301"
    "4897143355557856769327930601597818316214242506796246078529588519927249357768832073249247992481686923"
    "2247165964934329258783950102250973957579510571600738343645738494324192997092179207389919761694314131"
    "4971732652550200849979736767837431552058188044391638105723677911751777562274974138042533870844781936"
    "5553307386742083452616251302946202273010905482006765402020154711200202813970014157525912344017736224"
    "4273712468151750189745559978653234255886219611516335924167958029604477064946470184777360934300451421"
    "68360701364747951396213837722826145437693412532098591327667236328125";

struct Row {
    std::string token;
    std::optional<double> expected;  // empty: not a number
};

TEST(NumberSyntax, AcceptsNumeralsAndWords) {
    const std::vector<Row> rows = {
        {"5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"5.25", 5.25},
        {"+5", 5.0},
        {"-5", -5.0},
        {"1e5", 1e5},
        {"1E+5", 1e5},
        {"1e-5", 1e-5},
        {"1_000", 1000.0},
        {"1e1_0", 1e10},
        {"1_2.3_4e-0_1", 1.234},
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0},  // a tie rounds to even
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0.000000000000000000000000001e-300", 0.0},
        {"1000000000000000000000000000000e300", inf},
        {"1e-99999999999999999999999", 0.0},
        {"1e99999999999999999999999", inf},
        {"0e99999999999999999999999", 0.0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},  // just above half the smallest subnormal
        {"2.4703282292062327e-324", 0.0},
        {"inf", inf},
        {"-INF", -inf},
        {"+Infinity", inf},
        {"iNfInItY", inf},
        {"\xd9\xa1\xd9\xa2\xd9\xa3", 123.0},  // Arabic-Indic
        {"\xef\xbc\x91.\xef\xbc\x95", 1.5},  // fullwidth
        {"\xe0\xa5\xa7_\xe0\xa5\xa6"
         "e\xe0\xa5\xa8",
         1000.0},  // Devanagari with underscore and exponent
        {"\xf0\x9d\x9f\x8f", 1.0},  // mathematical bold one (astral)
        {std::string(400, '1') + "e-399", 1.1111111111111112},
        // Ties to even, on both sides of 2^-1022 (whose significand is the even one); a digit one
        // less at the end, or one more 100 places past it, decides the rounding instead.
        {midpoint_below_min_normal + "e-1075", 0x1p-1022},
        {midpoint_below_min_normal.substr(0, midpoint_below_min_normal.size() - 1) + "4e-1075",
         0x0.fffffffffffffp-1022},
        {midpoint_above_min_normal + "e-1075", 0x1p-1022},
        {midpoint_above_min_normal + std::string(100, '0') + "1e-1176", 0x1.0000000000001p-1022},
        {"-" + midpoint_below_min_normal + "e-1075", -0x1p-1022},
    };
    for (const Row& r : rows) {
        const std::optional<double> got = stddev::parse_number(r.token);
        ASSERT_TRUE(got) << r.token;
        EXPECT_EQ(*got, *r.expected) << r.token;
        EXPECT_EQ(std::signbit(*got), std::signbit(*r.expected)) << r.token;
    }
    for (const char* nan_token : {"nan", "NaN", "-nan", "+NAN"}) {
        const std::optional<double> got = stddev::parse_number(nan_token);
        ASSERT_TRUE(got) << nan_token;
        EXPECT_TRUE(std::isnan(*got)) << nan_token;
    }
}

TEST(NumberSyntax, RefusesEverythingElse) {
    const std::vector<std::string> refused = {
        "",
        "+",
        "-",
        ".",
        "e5",
        ".e5",
        "1e",
        "1e+",
        "1.2.3",
        "1..2",
        "_1",
        "1_",
        "1__0",
        "1_.5",
        "1._5",
        "1_e5",
        "1e_5",
        "1e5_",
        "1e+_5",
        "0x10",
        "1,5",
        "1 5",
        "++1",
        "+-1",
        "--1",
        "nan(1)",
        "nanq",
        "infinit",
        "infinityy",
        "in",
        "Inf1",
        "1inf",
        "1f",
        "1d",
        "\xe2\x88\x92"
        "1",  // U+2212 minus sign
        "\xc2\xb2",  // superscript two: not Nd
        "\xef\xbb\xbf"
        "1",  // byte-order mark
        "\xef\xbc\x8b"
        "1",  // fullwidth plus
        "1\xe2\x80\x8b",  // zero width space
        "\xd9\xab",  // Arabic decimal separator
    };
    for (const std::string& token : refused) EXPECT_FALSE(stddev::parse_number(token)) << token;
}

// The scanner's result for a token with Unicode digits and underscores is that of its plain ASCII form.
TEST(NumberSyntax, UnicodeDigitsReadAsTheirAsciiForm) {
    const char* arabic_digits[] = {"\xd9\xa0", "\xd9\xa1", "\xd9\xa2", "\xd9\xa3", "\xd9\xa4",
                                   "\xd9\xa5", "\xd9\xa6", "\xd9\xa7", "\xd9\xa8", "\xd9\xa9"};
    for (int d = 0; d < 10; ++d) {
        const std::string token =
            std::string(arabic_digits[d]) + "." + arabic_digits[9 - d] + "_7e-" + arabic_digits[d];
        const std::string ascii = std::to_string(d) + "." + std::to_string(9 - d) + "7e-" + std::to_string(d);
        EXPECT_EQ(stddev::parse_number(token), stddev::parse_number(ascii)) << ascii;
    }
}

}  // namespace
