// Runs the built calc example on a table of input lines and compares each line it writes.

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"

namespace {

using test_support::Outcome;

// Runs the program with `input` on standard input, a regular file and so not a terminal: no prompt.
Outcome run_calc(const std::string& input) {
    const test_support::Scratch files(input);
    std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM);
    const std::vector<char*> argv = test_support::argv_of(words);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: only calls that are safe after fork, then the program.
        test_support::reopen(0, files.in.c_str(), O_RDONLY);
        test_support::reopen(1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        test_support::reopen(2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    return files.finish(pid);
}

struct Case {
    std::string line;
    std::optional<std::string> out;  // the line written for it on standard output
    std::optional<std::string> err = std::nullopt;  // or on standard error; neither for a blank line
};

const std::string usage = "expected: a OP b, n!, sin a or cos a";

// The line on standard error for a line that cannot be read: the line as written, and why.
std::string complaint(const std::string& line, const std::string& why) {
    return "calc: " + line + ": " + why;
}

const std::vector<Case> cases = {
    // Each operator, with operands that tell a wrong operation or swapped operands apart.
    {"2 + 3", "5"},
    {"2 + 3.0", "5.0"},  // a real operand makes a real: whole numbers are not read as reals
    {"10 - 4", "6"},
    {"6 * 7", "42"},
    {"7 / 2", "3.5"},
    {"6 / 3", "2.0"},
    {"2 ^ 10", "1024.0"},
    {"9 root 2", "3.0"},
    {"2 ^ 0.5", "1.4142135623730951"},
    {"-0.125 * 8", "-1.0"},
    {"+5 + 1", "6"},
    {"1_000 + 1", "1001"},  // whole numbers as the notations spell them
    {"inf + 1", "inf"},
    {"nan - 1", "nan"},
    // The records in their notations.
    {"15e3 + 2e1", "1502e1"},
    {"2e1 - 15e3", "-1498e1"},
    {"3 * 2e5", "6e5"},
    {"2e5 * 3", "600000.0"},  // the order matters to multiply
    {"2_/2 * 2_/8", "2_/16"},
    {"2_/9 root 2", "1.7320508075688772"},
    {"2log2(8) / log2(4)", "Logarithm(8, 4, 2.0)"},
    {"log2(8) + log2(4)", "no result"},
    // Factorial, exact beyond the 53 bits of a real.
    {"20!", "2432902008176640000"},
    {"0!", "1"},
    {"-3!", "no result"},
    {"5.0!", "no result"},
    // Angles in degrees, not the C library's radians.
    {"sin 30", "0.49999999999999994"},
    {"cos 60", "0.5000000000000001"},
    {"sin 2_/900", "0.49999999999999994"},
    // Operands and operations without a result: a result all the same, on standard output.
    {"1 / 0", "no result"},
    {"9 root 0", "no result"},
    {"-8 ^ 0.5", "no result"},
    {"abc + 1", "no result"},
    {"2 * abc", "no result"},
    {"sin abc", "no result"},
    // Malformed notations: the reader's message, from the left operand first; "_/" and "log" decide
    // the notation before an "e" does.
    {"2/9_/ * 2", {}, complaint("2/9_/ * 2", "root notation '2/9_/': not a whole number: ''")},
    {"1.5e3 + 1", {}, complaint("1.5e3 + 1", "exponent notation '1.5e3': not a whole number: '1.5'")},
    {"1.5e3 + 2/9_/", {}, complaint("1.5e3 + 2/9_/", "exponent notation '1.5e3': not a whole number: '1.5'")},
    {"2_/9e1 + 1", {}, complaint("2_/9e1 + 1", "root notation '2_/9e1': not a whole number: '9e1'")},
    {"3log(2)(8) + 1",
     {},
     complaint("3log(2)(8) + 1", "logarithm notation '3log(2)(8)': more than one '(' after 'log'")},
    {"log2(1e3) + 1",
     {},
     complaint("log2(1e3) + 1", "logarithm notation 'log2(1e3)': not a whole number: '1e3'")},
    // Blank lines give nothing; white space of any width separates.
    {"", std::nullopt},
    {" \t ", std::nullopt},
    {"  7\t/  2  ", "3.5"},
    {"7 / 2\r", "3.5"},
    // Lines that are not expressions, quoted without the white space around them.
    {"2+3", {}, complaint("2+3", usage)},
    {"2 3", {}, complaint("2 3", usage)},
    {"1 % 2", {}, complaint("1 % 2", usage)},
    {"1 + 2 + 3", {}, complaint("1 + 2 + 3", usage)},
    {"5 !", {}, complaint("5 !", usage)},
    {"!", {}, complaint("!", usage)},
    {" \ttan 30\r", {}, complaint("tan 30", usage)},
    {"sin", {}, complaint("sin", usage)},
    {"cos 0 1", {}, complaint("cos 0 1", usage)},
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

// Status 1 when any line could not be read, wherever it stands; a line without a result is read.
TEST(CalcEndToEnd, ExitStatusTellsWhetherEveryLineWasRead) {
    const struct {
        std::string input;
        int status;
    } rows[] = {
        {"", 0},
        {"2 + 3\n1 / 0\nabc + 1\n\n", 0},
        {"2+3\n2 + 3\n", 1},
        {"2 + 3\n1.5e3 + 1", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(run_calc(row.input).status, row.status) << "input: " << row.input;
}

}  // namespace
