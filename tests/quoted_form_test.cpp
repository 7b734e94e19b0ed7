// How a text is shown inside a message: a token the tool refuses, a notation a reader refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

namespace {

TEST(QuotedForm, QuotesAndEscapes) {
    struct Row {
        std::string token, shown;
    };
    const std::vector<Row> rows = {
        {"abc", "'abc'"},
        {"it's", "\"it's\""},
        {"a'\"b", "'a\\'\"b'"},  // both quotes: single quotes, escaped
        {"say\"hi\"", "'say\"hi\"'"},
        {"a\\b", "'a\\\\b'"},
        {"it's\\", "\"it's\\\\\""},
        {std::string("\0", 1), "'\\x00'"},
        {"\x7f", "'\\x7f'"},
        {"\xc2\x80", "'\\x80'"},  // C1 control
        {"\xc2\xad", "'\\xad'"},  // soft hyphen, Cf
        {"\xe2\x80\x8b", "'\\u200b'"},
        {"\xef\xbb\xbf"
         "1",
         "'\\ufeff1'"},
        {"\xcd\xb8", "'\\u0378'"},  // unassigned
        {"\xee\x80\x80", "'\\ue000'"},  // private use
        {"\xf3\xb0\x80\x80", "'\\U000f0000'"},  // astral private use
        {"\xf0\x91\xbd\x90", "'\\U00011f50'"},  // unassigned in Unicode 14.0
        {"\xc3\xa9", "'\xc3\xa9'"},
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},  // printable astral
        {"1\xff\xc3", "'1\\xff\\xc3'"},  // bytes that are not UTF-8: escaped, never raw
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // an encoded surrogate
    };
    for (const Row& r : rows) EXPECT_EQ(math_lib::to_string(math_lib::Text{r.token}), r.shown) << r.shown;
}

}  // namespace
