// Values shown as text, and records read back from what to_string writes.

#include <limits>
#include <sstream>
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

// The longest whole numbers the readers take, and the shortest they refuse.
const std::string digits_4300 = std::string(4300, '9');
const Whole longest = whole(digits_4300);
const Whole too_long = whole("1" + std::string(4300, '0'));

TEST(ValueText, EachKind) {
    struct Row {
        Value val;
        std::string text;
    };
    const std::vector<Row> rows = {
        {Whole(5), "5"},
        {Whole(-1498), "-1498"},
        {whole("2432902008176640000000"), "2432902008176640000000"},
        {2.0, "2.0"},  // a real always shows its kind: a point, an exponent or a word
        {0.1, "0.1"},
        {-0.0, "-0.0"},
        {1e100, "1e+100"},
        {1e-10, "1e-10"},
        {-inf, "-inf"},
        {nan_, "nan"},
        {Text{"abc"}, "'abc'"},
        {Text{"it's"}, "\"it's\""},
        {Text{"a\nb"}, "'a\\x0ab'"},  // nothing raw that a terminal would act on
        {NatExp(25, -3), "25e-3"},
        {NatExp(), "1e1"},
        {NatExp(-1498, 1), "-1498e1"},
        // "1e-10" and "5e-324" are reals: these NatExps are calls, "1e-9" is the real 1e-09.
        {NatExp(1, -10), "NatExp(1, -10)"},
        {NatExp(-5, -324), "NatExp(-5, -324)"},
        {NatExp(1, -9), "1e-9"},
        {NatExp(9, -324), "9e-324"},
        {NatExp(15, -10), "15e-10"},
        {Root(9, 2), "2_/9"},
        {Root(-8, -3), "-3_/-8"},
        {Logarithm(8, 2, 3), "3log2(8)"},
        {Logarithm(8, 2, 1.0), "log2(8)"},  // the reader's own power when none is written
        {Logarithm(8, 2, 1), "1log2(8)"},  // a whole power is written
        {Logarithm(-8, -2, -3), "-3log-2(-8)"},
        // No notation writes a real field: the constructor call, fields in its order.
        {NatExp(4.0, 2), "NatExp(4.0, 2)"},
        {NatExp(5, 2.0), "NatExp(5, 2.0)"},
        {Root(2, 0.5), "Root(2, 0.5)"},
        {Logarithm(8, 4, 2.0), "Logarithm(8, 4, 2.0)"},
        {Logarithm(8.0, 2, 1.0), "Logarithm(8.0, 2, 1.0)"},
        {Logarithm(8, 2, -1.0), "Logarithm(8, 2, -1.0)"},
        {Logarithm(8, 2, -0.0), "Logarithm(8, 2, -0.0)"},
        {NatExp(nan_, -inf), "NatExp(nan, -inf)"},
        // The readers refuse more than 4300 digits.
        {NatExp(too_long, 1), "NatExp(" + too_long.to_string() + ", 1)"},
        {Root(2, too_long), "Root(2, " + too_long.to_string() + ")"},
        {Logarithm(8, too_long, 1.0), "Logarithm(8, " + too_long.to_string() + ", 1.0)"},
        {Logarithm(8, 2, too_long), "Logarithm(8, 2, " + too_long.to_string() + ")"},
        {NatExp(longest, -1), digits_4300 + "e-1"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(to_string(r.val), r.text) << describe(r.val);
        std::ostringstream out;
        out << r.val;
        EXPECT_EQ(out.str(), r.text) << describe(r.val);
    }
}

TEST(ValueText, ResultsOfOperations) {
    EXPECT_EQ(to_string(*summ(NatExp(15, 3), NatExp(2, 1))), "1502e1");
    EXPECT_EQ(to_string(*divide(NatExp(8, 5), NatExp(2, 3))), "NatExp(4.0, 2)");
    EXPECT_EQ(to_string(*divide(6, 3)), "2.0");
    EXPECT_EQ(to_string(*factorial(Whole(20))), "2432902008176640000");
}

// Every record with whole fields (of at most 4300 digits) reads back from its text to the same
// record, fields of the same kind.
TEST(ValueText, RecordsWithWholeFieldsReadBack) {
    const std::vector<Whole> fields = {
        Whole(0),
        Whole(1),
        Whole(-1),
        Whole(25),
        Whole(-3),
        Whole(10),
        whole("18446744073709551616"),
        whole("-" + digits_4300),
        longest,
    };
    const auto check = [](const Value& record, const Value& back) {
        EXPECT_TRUE(same(back, record))
            << describe(record) << " written as " << to_string(record).substr(0, 80) << " read back as "
            << describe(back);
    };
    for (const Whole& a : fields) {
        for (const Whole& b : fields) {
            check(NatExp(a, b), read_nat_exp_from_txt(to_string(NatExp(a, b))));
            check(Root(a, b), read_root_from_text(to_string(Root(a, b))));
            check(Logarithm(a, b, 1.0), read_logarithm_from_text(to_string(Logarithm(a, b, 1.0))));
            for (const Whole& c : fields)
                check(Logarithm(a, b, c), read_logarithm_from_text(to_string(Logarithm(a, b, c))));
        }
    }
}

}  // namespace
