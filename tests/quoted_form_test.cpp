// How a text is shown inside a message: a token the tool refuses, a notation a reader refuses; and
// how to_string writes a Text, alike but for a byte that is not UTF-8; and math_lib::quoted, which
// shows text as the messages do.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/characters.hpp"
#include "math_lib/operations.hpp"
#include "stddev_calc.hpp"

namespace {

TEST(QuotedForm, QuotesAndEscapes) {
    struct Row {
        std::string token, shown;
        std::string written = shown;  // by to_string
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
        // Bytes that are not UTF-8: escaped, never raw; in a value as the lone surrogates that stand
        // for them, apart from the characters U+00FF and U+00C3.
        {"1\xff\xc3", "'1\\xff\\xc3'", "'1\\udcff\\udcc3'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'", "'\\udced\\udca0\\udc80'"},  // an encoded surrogate
        {"\x80\xc2\x80", "'\\x80\\x80'", "'\\udc80\\x80'"},  // the byte 0x80, then U+0080
    };
    for (const Row& r : rows) {
        std::string report;
        stddev::report({"invalid number on input: ", r.token},
                       [&](std::string_view piece) { report += piece; });
        EXPECT_EQ(report, "stddev: invalid number on input: " + r.shown + "\n");
        EXPECT_EQ(math_lib::to_string(math_lib::Text{r.token}), r.written) << r.written;
        // The installed quoting, a program's own messages', is the messages' one.
        EXPECT_EQ(math_lib::quoted(r.token), r.shown);
    }
}

// The library's own messages quote as the tool does.
TEST(QuotedForm, NotationMessagesShowBytesAsTheToolDoes) {
    try {
        (void)math_lib::read_root_from_text("2_/\xff");
        ADD_FAILURE() << "read";
    } catch (const math_lib::notation_error& e) {
        EXPECT_STREQ(e.what(), "root notation '2_/\\xff': not valid UTF-8 at byte 3");
    }
}

}  // namespace
