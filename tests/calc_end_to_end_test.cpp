// Runs the built calc example on a table of input lines and compares each line it writes.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"

namespace {

using test_support::Outcome;

// Where standard input comes from: a regular file (and so not a terminal: no prompt), a folder,
// whose reads fail, or a pipe left non-blocking that gets the input's first line, then the rest a
// moment later.
enum class In { file, folder, slow_nonblocking_pipe };

// Runs the program with `input` on standard input. With `merged`, standard error goes to standard
// output's file, as at a terminal.
Outcome run_calc(const std::string& input, const std::vector<std::string>& args = {}, bool merged = false,
                 In in = In::file) {
    const test_support::Scratch files(input);
    std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM, args);
    const std::vector<char*> argv = test_support::argv_of(words);
    int pipe_ends[2] = {-1, -1};
    if (in == In::slow_nonblocking_pipe) {
        EXPECT_EQ(pipe(pipe_ends), 0);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: only calls that are safe after fork, then the program.
        if (in == In::slow_nonblocking_pipe) {
            dup2(pipe_ends[0], 0);
            close(pipe_ends[0]);
            close(pipe_ends[1]);
            fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
        } else {
            test_support::reopen(0, in == In::folder ? "/" : files.in.c_str(), O_RDONLY);
        }
        test_support::reopen(1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        if (merged)
            dup2(1, 2);
        else
            test_support::reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    if (in == In::slow_nonblocking_pipe) {
        signal(SIGPIPE, SIG_IGN);  // a calc that ended early fails the writes below, not the test
        close(pipe_ends[0]);
        const std::size_t first_line = input.find('\n') + 1;
        EXPECT_EQ(write(pipe_ends[1], input.data(), first_line), static_cast<ssize_t>(first_line));
        usleep(300'000);
        const std::size_t rest = input.size() - first_line;
        EXPECT_EQ(write(pipe_ends[1], input.data() + first_line, rest), static_cast<ssize_t>(rest));
        close(pipe_ends[1]);
    }
    return files.finish(pid);
}

struct Case {
    std::string line;
    std::optional<std::string> out;  // the line written for it on standard output
    std::optional<std::string> err = std::nullopt;  // or on standard error; neither for a blank line
};

// The line on standard error for a line that cannot be read: the line as written, and why.
std::string complaint(const std::string& line, const std::string& why) {
    return "calc: " + line + ": " + why;
}

const std::string beyond_bound = "beyond the largest whole number (2^4194304 - 1)";

// Long operands at the library's bounds.
const std::string nines(4300, '9');
const std::string too_many_bits(1'300'000, '1');  // about 4.3 million bits: one digit is 3.3 bits
// sin after sin, each a level deeper, far past the nesting bound.
const std::string sines = [] {
    std::string line;
    for (int i = 0; i < 100'000; ++i) line += "sin ";
    return line + "1";
}();

const std::vector<Case> cases = {
    // Before any result, ans stands for nothing.
    {"ans", {}, complaint("ans", "no result yet for 'ans' at column 1")},
    // Precedence and parentheses; spaces optional.
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    {"10 - 4 - 3", "3"},  // left to right
    {"2 * 3 / 4", "1.5"},
    {"12/3*2", "8.0"},  // not 12 / (3 * 2)
    {"1/3", "0.3333333333333333"},
    {"10 !", "3628800"},
    {"2^3^2", "512"},  // right to left: 2^(3^2), exact for whole numbers
    {"(2^3)^2", "64"},
    {"-2^2", "-4"},  // the power first
    {"2^-1", "0.5"},
    {"2*-3", "-6"},
    {"2 - -3", "5"},
    {"+5 + 1", "6"},
    {"-3!", "-6"},  // the factorial first
    {"3!^2", "36"},
    {"((((7))))", "7"},
    {"  7\t/  2  ", "3.5"},
    {"7 / 2\r", "3.5"},
    // Each operation through the library, with its kinds: whole numbers stay exact, reals stay reals.
    {"2 + 3.0", "5.0"},
    {"6 / 3", "2.0"},
    {"2 ^ 0.5", "1.4142135623730951"},
    {"-0.125 * 8", "-1.0"},
    {"-0.0", "-0.0"},  // unary minus keeps the real's sign
    {"1_000 + 1", "1001"},
    {"\xd9\xa1\xd9\xa2 + 1", "13"},  // Arabic-Indic digits
    {"1.5e3", "1500.0"},  // a real with a decimal point, exponent and all
    {"inf + 1", "inf"},
    {"inf - inf", "nan"},
    {"20!", "2432902008176640000"},
    {"0!", "1"},
    {"5!!",
     "6689502913449127057588118054090372586752746333138029810295671352301633557244962989366874165271984981"
     "308157637893214090552534408589408121859898481114389650005964960521256960000000000000000000000000000"},
    {"5.0!", "no result: factorial needs a whole number from 0"},
    {"(-3)!", "no result: factorial needs a whole number from 0"},
    // root takes the degree first, as the notation 2_/9 does.
    {"2 root 9", "3.0"},
    {"3 root 2 root 64", "2.0"},
    {"2 root 9 + 1", "4.0"},
    {"3 root 2_/64", "2.0"},
    {"0 root 9", "no result: no root of degree 0"},
    // Notations inside expressions: each ends where its shape does, and stays as written where the
    // library's rules keep it.
    {"15e3 + 2e1", "1502e1"},
    {"2e1-15e3", "-1498e1"},
    {"3 * 2e5", "6e5"},
    {"2e5 * 3", "600000.0"},  // the order matters to multiply
    {"-15e3", "-15e3"},
    {"25e-3*4", "0.1"},
    {"2_/2*2_/8", "2_/16"},
    {"2_/9+1", "4.0"},
    {"2log2(8) / log2(4)", "Logarithm(8, 4, 2.0)"},
    {"(3log2(8))", "3log2(8)"},
    {"log2(8) + log2(4)", "no result: only logarithms of one number to one base add"},
    // Sine and cosine in degrees, with or without parentheses.
    {"sin 30", "0.49999999999999994"},
    {"sin(30)", "0.49999999999999994"},
    {"cos(60)", "0.5000000000000001"},
    {"sin(30)^2", "0.24999999999999994"},  // the square of the sine
    {"sin 30 + 1", "1.5"},
    {"sin -30", "-0.49999999999999994"},
    {"sin 2_/900", "0.49999999999999994"},
    {"cos(sin(0))", "1.0"},
    // The other functions, in degrees where angles are, each through the library with its reasons.
    {"tan 45", "0.9999999999999999"},
    {"tan(90)", "1.633123935319537e+16"},  // no angle is exactly a pole
    {"asin(0.5)", "30.000000000000004"},
    {"asin 2", "no result: outside the function's domain"},
    {"acos -1", "180.0"},
    {"atan inf", "90.0"},
    {"exp 1", "2.718281828459045"},
    {"exp 710", "no result: beyond the largest real number"},
    {"ln e", "1.0"},
    {"ln 0", "no result: outside the function's domain"},
    {"e", "2.718281828459045"},
    {"abs -5", "5"},  // a whole stays whole
    {"abs(-2.5)", "2.5"},
    {"abs -15e3", "15e3"},  // a NatExp keeps its form
    {"abs \"abc\"", "no result: text is not a number"},
    {"gcd(12, 18)", "6"},
    {"gcd(-4, 6) + lcm(-4, 6)", "14"},  // never negative
    {"lcm(2^64, 3)", "55340232221128654848"},
    {"gcd(4.0, 6)", "no result: a whole number is needed"},
    {"lcm(2^4194303, 3)", "no result: " + beyond_bound},
    {"gcd(1 / 0, 2)", "no result: division by zero"},  // the first operand's reason first
    {"gcd 4, 6",
     {},
     complaint("gcd 4, 6", "expected '(' and two operands, as gcd(a, b), found '4' at column 5")},
    {"gcd(4 6)",
     {},
     complaint("gcd(4 6)", "expected ',' and a second operand, as gcd(a, b), found '6' at column 7")},
    {"gcd(4, 6", {}, complaint("gcd(4, 6", "'(' at column 4 is not closed")},
    {"2, 3", {}, complaint("2, 3", "expected an operator, found ',' at column 2")},
    // Floor division and its remainder, as Python's // and %, at the precedence of * and /.
    {"-7 // 2", "-4"},
    {"-7 % 2", "1"},
    {"7 % -2", "-1"},
    {"2^100 // 3", "422550200076076467165567735125"},
    {"7.5 // 2", "3.0"},
    {"-7.5 % 2", "0.5"},
    {"1 + 7 // 2 * 3", "10"},  // (7 // 2) * 3, left to right
    {"7 / 2 // 1", "3.0"},
    {"7 // 0", "no result: division by zero"},
    {"5 % 0.0", "no result: division by zero"},
    {"7 /// 2", {}, complaint("7 /// 2", "expected an operand, found '/' at column 5")},
    // calc reads back the records it writes as constructor calls.
    {"Logarithm(8, 4, 2.0)", "Logarithm(8, 4, 2.0)"},
    {"NatExp(4.0, 2) * 2", "800.0"},
    {"Root(9, 0.5)", "Root(9, 0.5)"},
    {"NatExp(1, -10)", "NatExp(1, -10)"},
    {"NatExp(4.0,2)",
     {},
     complaint("NatExp(4.0,2)",
               "'NatExp(4.0,2)' at column 1 is not a record as calc writes one: "
               "NatExp(4.0, 2), Root(9, 0.5), Logarithm(8, 4, 2.0)")},
    {"Root(9, 2", {}, complaint("Root(9, 2", "'(' at column 5 is not closed")},
    // A suggestion only for a word of the kind that stands there.
    {"pii", {}, complaint("pii", "unknown word 'pii' at column 1; did you mean 'pi'?")},
    {"2 * pii", {}, complaint("2 * pii", "unknown word 'pii' at column 5; did you mean 'pi'?")},
    {"abss 2", {}, complaint("abss 2", "unknown word 'abss' at column 1; did you mean 'abs'?")},
    {"ab 2", {}, complaint("ab 2", "unknown word 'ab' at column 1; did you mean 'abs'?")},
    {"anz 2", {}, complaint("anz 2", "unknown word 'anz' at column 1")},  // 'ans' is no function
    {"sinn + 1", {}, complaint("sinn + 1", "unknown word 'sinn' at column 1")},  // 'sin' is no value
    {"2 rot 9", {}, complaint("2 rot 9", "unknown word 'rot' at column 3; did you mean 'root'?")},
    {"hlep", {}, complaint("hlep", "unknown word 'hlep' at column 1; did you mean 'help'?")},
    // Results without a value: a result all the same, on standard output.
    {"1 / 0", "no result: division by zero"},
    {"1 / 0 + 2", "no result: division by zero"},  // the first step without a result says why
    {"-8 ^ 0.5", "-2.8284271247461903"},
    {"(-8) ^ 0.5", "no result: a negative number to a power that is not whole has no real value"},
    {"\"abc\" + 1", "no result: text is not a number"},
    {"2 * \"abc\"", "no result: text is not a number"},
    {"sin \"abc\"", "no result: text is not a number"},
    {"\"abc\"", "'abc'"},
    // ans: the last line's result, "no result" included; a line that is not read leaves it.
    {"6 * 7", "42"},
    {"ans + 1", "43"},
    {"ans * ans", "1849"},
    {"2 + tw0", {}, complaint("2 + tw0", "unknown word 'tw0' at column 5")},
    {"ans", "1849"},
    {"1 / 0", "no result: division by zero"},
    {"ans + 1", "no result: division by zero"},  // ans keeps the reason
    // Names: a value of any kind, kept exactly; an assignment writes it and leaves ans as it was.
    {"total = 2^64", "18446744073709551616"},
    {"ans", "no result: division by zero"},
    {"total + 1", "18446744073709551617"},
    {"total = 1 / 0", "no result: division by zero"},  // total keeps its value
    {"total", "18446744073709551616"},
    {"big_1 = 15e3", "15e3"},
    {"big_1 + 2e1", "1502e1"},
    {"  n2\t=\t3!  ", "6"},
    {"n2 root 64", "2.0"},
    {"sin = 1",
     {},
     complaint("sin = 1", "'sin' at column 1 is one of calc's words: give the value another name")},
    {"ans = 1",
     {},
     complaint("ans = 1", "'ans' at column 1 is one of calc's words: give the value another name")},
    {"3x = 1",
     {},
     complaint("3x = 1", "'3x' at column 1 is not a name: letters, digits and '_', from a letter")},
    {"\xc3\xa9 = 1",
     {},
     complaint("\xc3\xa9 = 1",
               "'\xc3\xa9' at column 1 is not a name: letters, digits and '_', from a letter")},
    // A name at each edge of its characters; the characters just outside them are symbols, which
    // end the name.
    {"a = 1", "1"},
    {"z = 2", "2"},
    {"A = 3", "3"},
    {"Z = 4", "4"},
    {"a0z9_Z = 5", "5"},
    {"a + z + A + Z + a0z9_Z", "15"},
    {"a@ = 1", {}, complaint("a@ = 1", "unknown symbol '@' at column 2")},
    {"Z[ = 1", {}, complaint("Z[ = 1", "unknown symbol '[' at column 2")},
    {"a` = 1", {}, complaint("a` = 1", "unknown symbol '`' at column 2")},
    {"z{ = 1", {}, complaint("z{ = 1", "unknown symbol '{' at column 2")},
    {"a:", "1"},  // ':' ends the expression: a in the form that follows (none)
    {"a/ = 1",
     {},
     complaint("a/ = 1", "'=' at column 4 names a value only after a name that starts the line: x = 2")},
    {"0z = 1",
     {},
     complaint("0z = 1", "'0z' at column 1 is not a name: letters, digits and '_', from a letter")},
    {"9 = 1",
     {},
     complaint("9 = 1", "'9' at column 1 is not a name: letters, digits and '_', from a letter")},
    {"_z = 1",
     {},
     complaint("_z = 1", "'_z' at column 1 is not a name: letters, digits and '_', from a letter")},
    {"a.z = 1",
     {},
     complaint("a.z = 1", "'a.z' at column 1 is not a name: letters, digits and '_', from a letter")},
    // A name of which the library reads only a part ("inf" of "inflation") is a name; one it reads
    // to its end is a number, and refused as a name.
    {"inflation = 3", "3"},
    {"inflation + 1", "4"},
    {"info = 2_/9", "2_/9"},
    {"info", "2_/9"},
    {"2 * info", "6.0"},
    {"nancy = -1", "-1"},
    {"nancy", "-1"},
    {"nan_count = 0.5", "0.5"},
    {"Inf2 = 7", "7"},
    {"nan2 = 8", "8"},
    {"infinityx = 9", "9"},
    {"nan_count + Inf2 + nan2 + infinityx", "24.5"},
    {"inflation(2)", {}, complaint("inflation(2)", "expected an operator, found '(' at column 10")},
    {"infox", {}, complaint("infox", "unknown word 'infox' at column 1; did you mean 'info'?")},
    {"inf = 1", {}, complaint("inf = 1", "'inf' at column 1 reads as a number: give the value another name")},
    {"nan=1", {}, complaint("nan=1", "'nan' at column 1 reads as a number: give the value another name")},
    {"NaN = 1", {}, complaint("NaN = 1", "'NaN' at column 1 reads as a number: give the value another name")},
    {"INF = 1", {}, complaint("INF = 1", "'INF' at column 1 reads as a number: give the value another name")},
    {"Infinity = 1",
     {},
     complaint("Infinity = 1", "'Infinity' at column 1 reads as a number: give the value another name")},
    {"inf", "inf"},
    // "log" begins a notation only with its "(": log10(100) stays the notation, name or not.
    {"log_total = 10", "10"},
    {"log10 = 2", "2"},
    {"loge = 3", "3"},
    {"log_total + log10 + loge", "15"},
    {"log10(100)", "log10(100)"},
    {"log10(100) / log10", "1.0"},
    {"log10(x)", {}, complaint("log10(x)", "logarithm notation 'log10(x': not a whole number: 'x'")},
    {"log10 (100)", {}, complaint("log10 (100)", "expected an operator, found '(' at column 7")},
    {"logx", {}, complaint("logx", "logarithm notation 'logx': no '(' after 'log'")},
    {"q = ", {}, complaint("q =", "expected an operand at the end of the line")},
    {"1 + 2 = 3",
     {},
     complaint("1 + 2 = 3", "'=' at column 7 names a value only after a name that starts the line: x = 2")},
    {"y + 1", {}, complaint("y + 1", "unknown word 'y' at column 1")},  // one letter: no suggestion
    // Did you mean: a word one edit away from one of calc's or from a name.
    {"sqr(4)", {}, complaint("sqr(4)", "unknown word 'sqr' at column 1; did you mean 'sqrt'?")},
    {"2 * sni 30", {}, complaint("2 * sni 30", "unknown word 'sni' at column 5; did you mean 'sin'?")},
    {"bgi_1 + 1", {}, complaint("bgi_1 + 1", "unknown word 'bgi_1' at column 1; did you mean 'big_1'?")},
    {"big_12", {}, complaint("big_12", "unknown word 'big_12' at column 1; did you mean 'big_1'?")},
    {"squirt 2", {}, complaint("squirt 2", "unknown word 'squirt' at column 1")},
    // A whole number to a whole power >= 0 is exact, within the library's bound; other powers are
    // the library's.
    {"2^64", "18446744073709551616"},
    {"(-2)^63", "-9223372036854775808"},
    {"0^0", "1"},
    {"2.0^3", "8.0"},
    {"2e3^2", "4e6"},  // exact_power keeps a NatExp of whole fields
    {"2e3^(2^64)", "no result: " + beyond_bound},
    {"4^0.5", "2.0"},
    // Beyond 64 bits only 0, 1 and -1 stay within the bound; -1 by the exponent's last digit.
    {"(-1)^(10^30 + 1)", "-1"},
    {"(-1)^30000000000000000000", "1"},
    {"(-1)^20000000000000000001", "-1"},
    {"(-1)^18446744073709551616", "1"},
    {"(-1)^9223372036854775808", "1"},  // just beyond 63 bits
    {"(-1)^9223372036854775807", "-1"},  // just within
    {"1^(10^30)", "1"},
    {"1^30000000000000000001", "1"},
    {"0^(10^30)", "0"},
    {"0^30000000000000000001", "0"},
    {"2^(10^30)", "no result: " + beyond_bound},
    {"2^4194304", "no result: " + beyond_bound},
    {"8^1398101 - 2^4194303", "0"},  // the largest power of 8 within the bound
    {"8^1398102", "no result: " + beyond_bound},
    // sqrt is the root of degree 2; pi the real nearest to it.
    {"sqrt(2)", "1.4142135623730951"},
    {"sqrt 16 + 1", "5.0"},
    {"pi", "3.141592653589793"},
    {"cos(180 * pi / pi)", "-1.0"},
    // The library's reasons.
    {"3.5!", "no result: factorial needs a whole number from 0"},
    {"2 root -8", "no result: no real root"},
    {"sqrt(-4)", "no result: no real root"},
    {"(-2)^0.5", "no result: a negative number to a power that is not whole has no real value"},
    {"0^-1", "no result: 0 to a negative power, a division by zero"},
    {"10.0^400", "no result: beyond the largest real number"},
    {"2_/-8 * 1", "no result: no real root"},
    {"log2(0) + 1", "no result: a logarithm needs a positive number and a positive base other than 1"},
    {"1 / 0 * \"abc\"", "no result: division by zero"},  // the first step's reason
    // White space as the library defines it, symbols of any script, columns as the line is shown.
    {"1 +\u00a0 2", "3"},
    {"1\u2003+\u30002", "3"},
    {"2\u00d73", {}, complaint("2\u00d73", "unknown symbol '\u00d7' at column 2")},
    {"2 \u2212 1", {}, complaint("2 \u2212 1", "unknown symbol '\u2212' at column 3")},
    {"1 + \u200b2", {}, complaint("1 + \\u200b2", "unknown symbol '\\u200b' at column 5")},
    {"2\tx", {}, complaint("2\\x09x", "unknown word 'x' at column 6")},
    {"\"\x80\" + y", {}, complaint("\"\\x80\" + y", "unknown word 'y' at column 10")},
    // Words and symbols calc does not know, and lines that are not expressions.
    {"sin x", {}, complaint("sin x", "unknown word 'x' at column 5")},
    {"2 * 3x", {}, complaint("2 * 3x", "unknown word '3x' at column 5")},
    {"2 tw0", {}, complaint("2 tw0", "unknown word 'tw0' at column 3")},
    {"sin30", {}, complaint("sin30", "unknown word 'sin30' at column 1")},
    {" \ttna 30\r", {}, complaint("tna 30", "unknown word 'tna' at column 1; did you mean 'tan'?")},
    {"1.2.3", {}, complaint("1.2.3", "unknown word '1.2.3' at column 1")},
    {"0x10", "16"},  // whole numbers in the bases Python writes
    // A result in the form asked for, with the library's format specification.
    {"1234567.891 : ,.2f", "1,234,567.89"},
    {"ans:e", "1.234568e+06"},  // the result is the value, not its text
    {"255 : #x", "0xff"},
    {"2^100 : _x", "10_0000_0000_0000_0000_0000_0000"},
    {"1/3 : .5", "0.33333"},
    {"\"a:b\" : >7", "  'a:b'"},  // a ':' in a text is the text's
    {"y = 0b101 : 08b", "00000101"},
    {"1 / 0 : .2f", "no result: division by zero"},
    {"7 :  d", " 7"},  // one space after ':' is the line's: the second is a sign
    {"2.5 : x", {}, complaint("2.5 : x", "format 'x' at column 7: Unknown format code 'x' for a real")},
    {"5 : .2",
     {},
     complaint("5 : .2", "format '.2' at column 5: Precision not allowed in integer format specifier")},
    {"1 :\xff",
     {},
     complaint("1 :\\xff",
               "format '\\xff' at column 4: Invalid format specifier '\\xff' for a whole number")},
    {"0x_FF + 0o17 * 0B10", "285"},
    {"0x1__2", {}, complaint("0x1__2", "unknown word '0x1__2' at column 1")},
    {"0b", {}, complaint("0b", "unknown word '0b' at column 1")},
    {"2_/9_/4", {}, complaint("2_/9_/4", "unknown word '2_/9_' at column 1")},
    {"\xc3\xa9 + 1", {}, complaint("\xc3\xa9 + 1", "unknown word '\xc3\xa9' at column 1")},
    {"\xc3\xa9 + x", {}, complaint("\xc3\xa9 + x", "unknown word '\xc3\xa9' at column 1")},
    {"1 + \xc3\xa9x", {}, complaint("1 + \xc3\xa9x", "unknown word '\xc3\xa9x' at column 5")},
    // U+00E9, two bytes, is one column.
    {"\"\xc3\xa9\" + x", {}, complaint("\"\xc3\xa9\" + x", "unknown word 'x' at column 7")},
    {"1 & 2", {}, complaint("1 & 2", "unknown symbol '&' at column 3")},
    {"2 3", {}, complaint("2 3", "expected an operator, found '3' at column 3")},
    {"2 (3)", {}, complaint("2 (3)", "expected an operator, found '(' at column 3")},
    {"2 sin 30", {}, complaint("2 sin 30", "expected an operator, found 'sin' at column 3")},
    {"2 + * 3", {}, complaint("2 + * 3", "expected an operand, found '*' at column 5")},
    {"()", {}, complaint("()", "expected an operand, found ')' at column 2")},
    {"root 9", {}, complaint("root 9", "expected an operand, found 'root' at column 1")},
    {"(2 3)", {}, complaint("(2 3)", "expected an operator or ')', found '3' at column 4")},
    {"2 +", {}, complaint("2 +", "expected an operand at the end of the line")},
    {"sin", {}, complaint("sin", "expected an operand at the end of the line")},
    {"!", {}, complaint("!", "expected an operand, found '!' at column 1")},
    {"(1 + 2", {}, complaint("(1 + 2", "'(' at column 1 is not closed")},
    {"1 + 2)", {}, complaint("1 + 2)", "unmatched ')' at column 6")},
    {"log2(8))", {}, complaint("log2(8))", "unmatched ')' at column 8")},
    {"\"abc", {}, complaint("\"abc", "'\"' at column 1 is not closed")},
    {"ans(1)", {}, complaint("ans(1)", "expected an operator, found '(' at column 4")},
    {"help me", {}, complaint("help me", "'help' at column 1 is a command: write it alone on its line")},
    // Malformed notations: the library's message.
    {"1e + 1", {}, complaint("1e + 1", "exponent notation '1e': not a whole number: ''")},
    {"2 * 2_/x", {}, complaint("2 * 2_/x", "root notation '2_/x': not a whole number: 'x'")},
    {"3log(2)(8) + 1",
     {},
     complaint("3log(2)(8) + 1", "logarithm notation '3log(2)(': more than one '(' after 'log'")},
    // The line is quoted as the library quotes text: nothing a terminal acts on reaches it raw.
    {"x\x1b[2Jy", {}, complaint("x\\x1b[2Jy", "unknown word 'x' at column 1")},
    {"1 +\xff", {}, complaint("1 +\\xff", "unknown word '\\xff' at column 4")},
    {"1 +\a 2", {}, complaint("1 +\\x07 2", "unknown symbol '\\x07' at column 4")},
    {"1\v+\f2", "3"},  // white space of every kind separates
    {"1 \\ 2", {}, complaint("1 \\\\ 2", "unknown symbol '\\\\' at column 3")},
    {"it's", {}, complaint("it's", "unknown word 'it' at column 1")},
    // Long operands: exact up to the library's bounds, refused beyond them without a hang.
    {nines + " + 1", "1" + std::string(4300, '0')},
    // Longer than a screenful, the line is shown around the column and the library's message around
    // its middle: a few hundred bytes, not the line twice.
    {too_many_bits + " + 1",
     {},
     complaint(std::string(80, '1') + "\u2026", "whole number '" + std::string(66, '1') + "\u2026" +
                                                    std::string(55, '1') + "': more than 4194304 bits")},
    {"1e99999999 + 1e0", "no result: " + beyond_bound},  // exact only with 333 million bits
    {"1e" + nines + " + 1e0", "no result: " + beyond_bound},
    {"254017!", "no result: " + beyond_bound},
    {"99999999999999999999!", "no result: " + beyond_bound},
    {"3!!!!", "no result: " + beyond_bound},
    {"10^10^10", "no result: " + beyond_bound},
    {std::string(256, '(') + "1" + std::string(256, ')'), "1"},
    {std::string(257, '(') + "1" + std::string(257, ')'),
     {},
     complaint(std::string(257, '(') + "1" + std::string(257, ')'),
               "more than 256 levels of nesting at column 257")},
    {std::string(100'000, '-') + "1",
     {},
     complaint("\u2026" + std::string(160, '-') + "\u2026", "more than 256 levels of nesting at column 257")},
    {sines,
     {},
     complaint("\u2026" + sines.substr(944, 160) + "\u2026",
               "more than 256 levels of nesting at column 1025")},  // the 257th sin
    // Blank lines give nothing.
    {"", std::nullopt},
    {" \t ", std::nullopt},
    // Last, and without a newline after it: the input may end in the middle of a line.
    {"cos 0", "1.0"},
};

// Compares the lines of `written` with `expected`, each from the line of input named beside it.
void expect_lines(const std::string& stream, const std::string& written,
                  const std::vector<std::pair<std::string, std::string>>& expected) {
    if (!written.empty()) {
        EXPECT_EQ(written.back(), '\n') << stream;
    }
    std::istringstream in(written);
    std::string got;
    for (const auto& [line, want] : expected) {
        if (!std::getline(in, got)) {
            ADD_FAILURE() << stream << ": no line for: " << line;
            return;
        }
        // A line written for a blank line or missing for another shifts the rest: the first
        // mismatch is the one to look at.
        EXPECT_EQ(got, want) << stream << ", input: " << line;
    }
    EXPECT_FALSE(std::getline(in, got)) << stream << ": a line too many: " << got;
}

TEST(CalcEndToEnd, TableOfLines) {
    std::string input;
    std::vector<std::pair<std::string, std::string>> out, err;
    for (const Case& c : cases) {
        input += c.line + "\n";
        if (c.out) out.emplace_back(c.line, *c.out);
        if (c.err) err.emplace_back(c.line, *c.err);
    }
    input.pop_back();
    const Outcome r = run_calc(input);
    expect_lines("standard output", r.out, out);
    expect_lines("standard error", r.err, err);
    EXPECT_EQ(r.status, 1);  // some lines could not be read
}

// Names to give values to: every word of up to three characters from letters that begin the
// library's words (inf, nan, log) and the edges of the name characters, then words of pieces of
// those words, each letter in either case, from a fixed seed.
std::vector<std::string> generated_names() {
    const std::string alphabet = "infalgoINF_9z";
    std::vector<std::string> names = {""};
    for (std::size_t from = 0, length = 1; length <= 3; ++length) {
        const std::size_t to = names.size();
        for (std::size_t i = from; i < to; ++i) {
            for (const char c : alphabet) names.push_back(names[i] + c);
        }
        from = to;
    }
    names.erase(names.begin());
    const std::string pieces[] = {"inf", "infinity", "nan", "log", "log10", "e",
                                  "_",   "0",        "9",   "a",   "z",     "x"};
    std::mt19937 random(20270104);
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        for (auto n = random() % 3 + 1; n > 0; --n) name += pieces[random() % std::size(pieces)];
        for (char& c : name) {
            if (random() % 2 == 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Every name an assignment takes is read back on the next lines as its value; every name it refuses
// is refused for a reason that holds: it is not letters, digits and "_" from a letter, or the library
// reads it as a number (inf, nan, infinity, in any case), or it is one of calc's words.
TEST(CalcEndToEnd, EveryNameTakenReadsBackAsItsValue) {
    const std::vector<std::string> names = generated_names();
    std::string input;
    for (std::size_t i = 0; i < names.size(); ++i)
        input += names[i] + " = " + std::to_string(i) + "\n" + names[i] + "\n" + names[i] + " + 0\n";
    const Outcome r = run_calc(input, {}, true);
    std::istringstream out(r.out);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        std::string assigned, alone, plus_zero;
        ASSERT_TRUE(std::getline(out, assigned) && std::getline(out, alone) && std::getline(out, plus_zero))
            << "no lines for " << name;
        const bool name_characters =
            std::isalpha(static_cast<unsigned char>(name[0])) && std::ranges::all_of(name, [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool number = lower == "inf" || lower == "nan" || lower == "infinity";
        const std::string refused =
            "calc: " + name + " = " + std::to_string(i) + ": '" + name + "' at column 1 ";
        if (!name_characters) {
            EXPECT_EQ(assigned, refused + "is not a name: letters, digits and '_', from a letter");
        } else if (number) {
            EXPECT_EQ(assigned, refused + "reads as a number: give the value another name");
            EXPECT_EQ(alone, lower.substr(0, 3)) << name;
        } else if (assigned.starts_with("calc: ")) {
            EXPECT_EQ(assigned, refused + "is one of calc's words: give the value another name");
            EXPECT_EQ(alone.find("unknown word"), std::string::npos) << name;
        } else {
            EXPECT_EQ(assigned, std::to_string(i)) << name;
            EXPECT_EQ(alone, std::to_string(i)) << name;
            EXPECT_EQ(plus_zero, std::to_string(i)) << name;
        }
    }
}

// Status 1 when any line could not be read, wherever it stands; a line without a result is read.
TEST(CalcEndToEnd, ExitStatusTellsWhetherEveryLineWasRead) {
    const struct {
        std::string input;
        int status;
    } rows[] = {
        {"", 0},
        {"2 + 3\n1 / 0\n\"abc\" + 1\n\n", 0},
        {"2 + tw0\n2 + 3\n", 1},
        {"2 + 3\n1e + 1", 1},
        {"2 + tw0\nquit\n", 1},
        {"quit\n2 + tw0\n", 0},  // nothing after quit is read
    };
    for (const auto& row : rows) EXPECT_EQ(run_calc(row.input).status, row.status) << "input: " << row.input;
}

// Input that fails to be read is a failure, reported, never an end; input that is not there yet is
// waited for, even where the descriptor was left non-blocking.
TEST(CalcEndToEnd, ReadsFailOrWaitButNeverEndEarly) {
    const struct {
        std::vector<std::string> args;
        In in;
        std::string out, err;
        int status;
    } rows[] = {
        {{"/"}, In::file, "", "calc: /: Is a directory\n", 1},
        {{}, In::folder, "", "calc: standard input: Is a directory\n", 1},
        {{}, In::slow_nonblocking_pipe, "2\n4\n", "", 0},
    };
    for (const auto& row : rows) {
        const Outcome r = run_calc("1 + 1\n2 + 2\n", row.args, false, row.in);
        EXPECT_EQ(r.out, row.out) << static_cast<int>(row.in);
        EXPECT_EQ(r.err, row.err) << static_cast<int>(row.in);
        EXPECT_EQ(r.status, row.status) << static_cast<int>(row.in);
    }
}

// Runs calc with standard input `in`, a descriptor of this process closed here once calc has it
// (opened with O_CLOEXEC, as the other end, which calc must not hold),
// while `feed` writes the input from here; under `address_space` bytes of address space where that
// is not 0. With `merged`, standard error goes to standard output's file.
Outcome run_calc_on(int in, const std::function<void()>& feed, rlim_t address_space = 0,
                    const std::vector<std::string>& args = {}, bool merged = false) {
    const test_support::Scratch files("");
    std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM, args);
    const std::vector<char*> argv = test_support::argv_of(words);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        test_support::reopen(1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        if (merged)
            dup2(1, 2);
        else
            test_support::reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        if (address_space != 0) {
            const rlimit limit{address_space, address_space};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    close(in);
    signal(SIGPIPE, SIG_IGN);  // a calc that ended early fails the writes, not the test
    feed();
    return files.finish(pid);
}

// Writes all of `text` to `fd`; false where calc stopped reading.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads from `fd` until `text` has come (true), calc ends, or ten seconds pass.
bool reads(int fd, std::string_view text, std::string& got) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return false;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// A program that drives calc through pipes gets each answer as soon as its line is read, before
// the input ends.
TEST(CalcEndToEnd, AnswersEachLineBeforeTheInputEnds) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM);
    const std::vector<char*> argv = test_support::argv_of(words);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    close(in[0]);
    close(out[1]);
    std::string got;
    for (const auto& [line, answer] :
         {std::pair{"2\n", "2\n"}, {"x = 6 * 7\n", "2\n42\n"}, {"x + 1\n", "43\n"}}) {
        EXPECT_TRUE(write_all(in[1], line));
        EXPECT_TRUE(reads(out[0], answer, got)) << "no answer to " << line << " yet: " << got;
    }
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_EQ(status, 0);
}

// A line longer than calc reads (4 MiB, the manual says) ends the input with one message and
// status 1, even where it never ends (calc /dev/zero); a line of 4 MiB is read.
TEST(CalcEndToEnd, LinesAreReadUpTo4MiB) {
    constexpr std::size_t longest = std::size_t{4} << 20;
    const std::string too_long = "calc: standard input: line 2 is longer than 4194304 bytes\n";
    const struct {
        std::string input;
        std::string out, err;
        int status;
    } rows[] = {
        {"1\n" + std::string(longest - 1, ' ') + "7\n8\n", "1\n7\n8\n", "", 0},
        {"1\n" + std::string(longest - 1, ' ') + "7", "1\n7\n", "", 0},
        {"1\n" + std::string(longest, ' ') + "7\n8\n", "1\n", too_long, 1},
        {"1\n" + std::string(longest, ' ') + "7", "1\n", too_long, 1},
    };
    for (const auto& row : rows) {
        const Outcome r = run_calc(row.input);
        EXPECT_EQ(r.out, row.out) << row.input.size();
        EXPECT_EQ(r.err, row.err) << row.input.size();
        EXPECT_EQ(r.status, row.status) << row.input.size();
    }
    // Without end: a pipe that gives zeros, up to far more than calc needs to see.
    int pipe_ends[2];
    ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
    const Outcome r = run_calc_on(pipe_ends[0], [&] {
        bool open = write_all(pipe_ends[1], "1\n");
        const std::string zeros(1 << 16, '\0');
        for (int i = 0; open && i < 1024; ++i) open = write_all(pipe_ends[1], zeros);
        EXPECT_FALSE(open) << "calc read 64 MiB of one line";
        close(pipe_ends[1]);
    });
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(r.err, too_long);
    EXPECT_EQ(r.status, 1);
}

// A line cut short by a failed read (the peer of a socket resets it) is not computed.
TEST(CalcEndToEnd, ALineCutByAFailedReadIsNotComputed) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // Left unread on this end, it makes the close below a reset.
    ASSERT_TRUE(write_all(ends[0], "unread"));
    const Outcome r = run_calc_on(ends[0], [&] {
        EXPECT_TRUE(write_all(ends[1], "1 + 1\n123"));
        close(ends[1]);
    });
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(r.err, "calc: standard input: Connection reset by peer\n");
    EXPECT_EQ(r.status, 1);
}

// Memory refused in a line's work, to GMP or to calc, ends calc with the results so far and one
// line after them, never by a signal; with room enough the lines are answered.
TEST(CalcEndToEnd, MemoryRefusedEndsWithOneLine) {
    if (!test_support::address_space_can_be_limited(CALC_LAUNCHER))
        GTEST_SKIP() << "a sanitizer or emulator needs more address space";
    constexpr rlim_t mib = rlim_t{1} << 20;
    std::string sums = "1";
    for (int i = 0; i < 1'000'000; ++i) sums += "+1";
    const struct {
        std::string line;  // between 1 + 1 and 2 + 2
        std::size_t answer_size;  // with its newline
    } lines[] = {
        {"254016!", 1'262'608},  // GMP's memory
        {sums, 8},  // calc's own
    };
    for (const auto& c : lines) {
        bool refused = false;
        const auto run = [&](rlim_t limit, bool merged) {
            int pipe_ends[2];
            EXPECT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
            return run_calc_on(
                pipe_ends[0],
                [&] {
                    write_all(pipe_ends[1], "1 + 1\n" + c.line + "\n2 + 2\n");
                    close(pipe_ends[1]);
                },
                limit, {}, merged);
        };
        for (const rlim_t limit : {9 * mib, 10 * mib, 12 * mib, 14 * mib, 16 * mib, 64 * mib}) {
            const Outcome r = run(limit, false);
            const std::string context =
                c.line.substr(0, 10) + " under " + std::to_string(limit / mib) + " MiB";
            if (r.status == 0) {
                EXPECT_EQ(r.out.size(), 2 + c.answer_size + 2) << context;
                EXPECT_TRUE(r.out.ends_with("\n4\n")) << context;
                EXPECT_EQ(r.err, "") << context;
            } else {
                refused = true;
                EXPECT_EQ(r.status, 1) << context;
                EXPECT_EQ(r.out, "2\n") << context;
                EXPECT_EQ(r.err, "calc: out of memory\n") << context;
                EXPECT_NE(limit, 64 * mib) << context;
                // Both streams to one file: the line after the results.
                const Outcome merged = run(limit, true);
                if (merged.status == 1) {
                    EXPECT_EQ(merged.out, "2\ncalc: out of memory\n") << context;
                }
            }
        }
        EXPECT_TRUE(refused) << c.line.substr(0, 10) << ": memory enough under every limit";
    }
}

// help and quit are lines of their own; arguments are only --help (or -h).
TEST(CalcEndToEnd, CommandsAndArguments) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string out_begins, out_ends;  // what standard output starts and ends with
        std::string err_begins;
        int status;
    } rows[] = {
        {{}, "help\n1 + 1\n", "calc computes one expression a line", "\n2\n", "", 0},
        {{}, "1\n quit \n2\n", "1\n", "1\n", "", 0},
        {{"--help"}, "1\n", "usage: calc", "as does the end of the input (Ctrl-D)\n", "", 0},
        {{"-h"}, "", "usage: calc", "as does the end of the input (Ctrl-D)\n", "", 0},
        {{"-x"}, "1\n", "", "", "usage: calc", 1},
        {{"--", "-x"}, "", "", "", "calc: -x: No such file or directory", 1},
        {{"--", "--"}, "1\n", "", "", "calc: --: No such file or directory", 1},  // past "--", a name
        {{"--help", "x"}, "", "", "", "usage: calc", 1},
    };
    for (const auto& row : rows) {
        const Outcome r = run_calc(row.input, row.args);
        const std::string context = "args: " + testing::PrintToString(row.args) + ", input: " + row.input;
        EXPECT_TRUE(r.out.starts_with(row.out_begins)) << context << "\n" << r.out;
        EXPECT_TRUE(r.out.ends_with(row.out_ends)) << context << "\n" << r.out;
        EXPECT_TRUE(r.err.starts_with(row.err_begins)) << context << "\n" << r.err;
        EXPECT_EQ(r.err.empty(), row.err_begins.empty()) << context << "\n" << r.err;
        EXPECT_EQ(r.out.empty(), row.out_begins.empty()) << context << "\n" << r.out;
        EXPECT_EQ(r.status, row.status) << context;
    }
}

// calc FILE... reads each file in turn, "-" standard input; a complaint names the file and line,
// a file that cannot be read is a complaint too, and quit ends all of them.
TEST(CalcEndToEnd, FilesInTurn) {
    const test_support::Scratch first("x = 6\n2 + tw0\n"), second("x * 7\nquit\n1\n");
    const struct {
        std::vector<std::string> args;
        std::string input, out, err;
        int status;
    } rows[] = {
        {{first.in, "-", second.in},
         "x + 1\n",
         "6\n7\n42\n",
         "calc: " + first.in + ":2: 2 + tw0: unknown word 'tw0' at column 5\n",
         1},
        {{second.in, first.in},
         "",
         "",
         "calc: " + second.in + ":1: x * 7: unknown word 'x' at column 1\n",
         1},
        {{"-"}, "1 + 1\n", "2\n", "", 0},
        {{first.in + ".none", "-"},
         "3\n",
         "3\n",
         "calc: " + first.in + ".none: No such file or directory\n",
         1},
    };
    for (const auto& row : rows) {
        const Outcome r = run_calc(row.input, row.args);
        const std::string context = "args: " + testing::PrintToString(row.args);
        EXPECT_EQ(r.out, row.out) << context;
        EXPECT_EQ(r.err, row.err) << context;
        EXPECT_EQ(r.status, row.status) << context;
    }
}

// With standard error sent to standard output's file, as at a terminal, a complaint stands after
// the results of the lines before it, whatever the output's buffer holds.
TEST(CalcEndToEnd, BothStreamsToOneFileKeepTheLinesOrder) {
    const test_support::Scratch first("1\n2 + tw0\n3\n");
    const std::string missing = first.in + ".none";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } rows[] = {
        {{first.in}, "1\ncalc: " + first.in + ":2: 2 + tw0: unknown word 'tw0' at column 5\n3\n"},
        {{first.in, missing, first.in},
         "1\ncalc: " + first.in + ":2: 2 + tw0: unknown word 'tw0' at column 5\n3\ncalc: " + missing +
             ": No such file or directory\n1\ncalc: " + first.in +
             ":2: 2 + tw0: unknown word 'tw0' at column 5\n3\n"},
    };
    for (const auto& row : rows) {
        const Outcome r = run_calc("", row.args, true);
        EXPECT_EQ(r.out, row.out) << testing::PrintToString(row.args);
        EXPECT_EQ(r.status, 1);
    }
}

// The sessions of the README and of calc's own README, each typed line by line: every line written,
// results and complaints in order, is the document's.
TEST(CalcEndToEnd, ReadmeSession) {
    for (const std::string document : {"README.md", "examples/README.md"}) {
        SCOPED_TRACE(document);
        std::ifstream in(std::string(MATH_LIB_SOURCE_DIR) + "/" + document);
        ASSERT_TRUE(in) << "cannot read " << document;
        std::string line;
        int sessions = 0;
        while (std::getline(in, line)) {
            if (!line.starts_with("<!-- calc-session")) continue;
            ++sessions;
            ASSERT_TRUE(std::getline(in, line) && line == "```")
                << "the session's block must follow its marker";
            std::string typed, written;
            while (std::getline(in, line) && line != "```") {
                if (line.starts_with("> "))
                    typed += line.substr(2) + "\n";
                else
                    written += line + "\n";
            }
            ASSERT_FALSE(typed.empty());
            const Outcome r = run_calc(typed, {}, true);
            EXPECT_EQ(r.out, written);
            EXPECT_EQ(r.status, written.find("calc: ") == std::string::npos ? 0 : 1);
        }
        EXPECT_GT(sessions, 0) << "no calc-session marker in " << document;
    }
}

}  // namespace
