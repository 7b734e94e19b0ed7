// calc at a terminal, as a person uses it: a pseudo-terminal drives the built program through its
// line editor, key by key, and reads what the terminal would show.

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "gmp_number.hpp"

namespace {

constexpr std::string_view up = "\x1b[A";
constexpr std::string_view interrupt = "\x03";  // Ctrl-C
constexpr std::string_view end_of_input = "\x04";  // Ctrl-D

// calc in a pseudo-terminal, with its history under `state_home`, its standard output sent to
// `results` where that is given, and the signal `ignored` ignored, as nohup leaves SIGHUP, where
// that is not 0. A signal that dumps core dumps none.
class Terminal {
public:
    explicit Terminal(const std::string& state_home, const char* locale = nullptr,
                      const std::string& results = "", int ignored = 0) {
        std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM);
        const std::vector<char*> argv = test_support::argv_of(words);
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            if (ignored != 0) ::signal(ignored, SIG_IGN);
            if (!results.empty()) test_support::reopen(1, results.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
            setenv("XDG_STATE_HOME", state_home.c_str(), 1);
            setenv("TERM", "xterm", 1);
            if (locale != nullptr) setenv("LC_ALL", locale, 1);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    void type(std::string_view keys) const {
#ifdef CALC_LINE_EDITING
        // libedit may show its prompt before it takes the terminal out of line mode, and a key
        // typed in between is the line discipline's (a Ctrl-D there is an end of file that the
        // editor never sees): keys are typed once the editor has the terminal, as a person's are.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        termios mode{};
        while (tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
               std::chrono::steady_clock::now() < deadline)
            usleep(1000);
#endif
        send(keys);
    }

    // Keys the terminal itself takes in either mode, such as Ctrl-C: typed at once, even while
    // calc is busy and the editor does not have the terminal.
    void send(std::string_view keys) const {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads what calc writes until `text` shows after what was seen before; false after `wait`
    // without it. What was read up to `text` is then seen.
    bool shows(std::string_view text, std::chrono::seconds wait = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (const std::size_t found = screen_.find(text, seen_); found != std::string::npos) {
                seen_ = found + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) return false;  // calc ended
            screen_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Waits for calc to end; its exit status, or 128 + the signal. A calc that has not ended after
    // half a minute is killed, and the status is -1: the test fails with the screen, never hangs.
    int status() {
        int w = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Read on, so that calc never blocks on a full terminal.
        while (waitpid(pid_, &w, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;  // the destructor kills it
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char chunk[4096];
                const ssize_t n = read(master_, chunk, sizeof chunk);
                if (n > 0) screen_.append(chunk, static_cast<std::size_t>(n));
            }
        }
        status_ = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
        return status_;
    }

    [[nodiscard]] const std::string& screen() const { return screen_; }

    void signal(int number) const { kill(pid_, number); }

    // Closes this end, as a terminal's window closed does.
    void hang_up() {
        close(master_);
        master_ = -1;
    }

    // Waits until calc works out a line: the terminal in line mode without its echo, as calc
    // leaves it meanwhile; false after ten seconds.
    [[nodiscard]] bool busy() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const tcflag_t modes = local_modes();
            if ((modes & ICANON) != 0 && (modes & ECHO) == 0) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            usleep(1000);
        }
    }

    // The terminal's modes as calc left them.
    [[nodiscard]] tcflag_t local_modes() const {
        termios modes{};
        tcgetattr(master_, &modes);
        return modes.c_lflag;
    }

    // What was seen since `from`, up to the last text shown.
    [[nodiscard]] std::string seen_since(std::size_t from) const {
        return from < seen_ ? screen_.substr(from, seen_ - from) : std::string();
    }
    [[nodiscard]] std::size_t seen() const { return seen_; }

    // The end of the screen, for a message: a result's digits are too many to show.
    [[nodiscard]] std::string tail() const {
        return screen_.substr(screen_.size() - std::min<std::size_t>(screen_.size(), 300));
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string screen_;
    std::size_t seen_ = 0;
};

class CalcTerminal : public testing::Test {
protected:
    void SetUp() override {
        char dir_template[] = "/tmp/calc_terminal_XXXXXX";
        state_home_ = mkdtemp(dir_template);
    }
    void TearDown() override { std::filesystem::remove_all(state_home_); }
    std::string state_home_;
};

// With line editing or without (a build without libedit reads the terminal plainly): Ctrl-C in
// the middle of a line drops it for a new prompt, and calc goes on with ans.
TEST_F(CalcTerminal, CtrlCCancelsTheLineAndKeepsAns) {
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type("1 + ");
    ASSERT_TRUE(calc.shows("1 + ")) << calc.screen();
    calc.type(interrupt);
    ASSERT_TRUE(calc.shows("\n> ")) << calc.screen();
    calc.type("ans\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    // Ctrl-D on an empty line ends the session.
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
}

// The digits of n! and of 2^n, as the tests' own arithmetic gives them.
std::string factorial(unsigned long n) {
    test_support::GmpNumber f;
    mpz_fac_ui(f.get(), n);
    return f.text();
}

std::string power_of_two(unsigned long n) {
    test_support::GmpNumber p;
    mpz_ui_pow_ui(p.get(), 2, n);
    return p.text();
}

// Ctrl-C while a long result is written out stops it, and a mark says so: what shows before the
// mark is the start of the result, never the result with a piece dropped from its middle, and no
// key typed meanwhile shows among its digits. The session goes on, its output whole from the next
// prompt, and the Ctrl-C does not cancel a later line.
TEST_F(CalcTerminal, CtrlCWhileAResultIsWrittenCutsItWithAMark) {
    const struct {
        std::string line;
        std::string digits;
    } cases[] = {
        {"254016!", factorial(254016)},  // 1,262,607 digits
        {"2^4194303", power_of_two(4194303)},
    };
    for (const auto& c : cases) {
        Terminal calc(state_home_);
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.shows("> ")) << calc.screen();
        calc.type(c.line + "\r");
        ASSERT_TRUE(calc.shows(c.line + "\r\n")) << calc.screen();
        const std::size_t from = calc.seen();
        // calc waits on the terminal, which is read here only a little at a time.
        ASSERT_TRUE(calc.shows(c.digits.substr(0, 4))) << calc.tail();
        calc.send("1+");
        calc.send(interrupt);
        ASSERT_TRUE(calc.shows("\n\u2026 cut by Ctrl-C\r\n> ")) << calc.tail();
        std::string shown = calc.seen_since(from);
        shown.resize(shown.find("\r\n\u2026 cut"));
        EXPECT_GE(shown.size(), 4U);
        EXPECT_LT(shown.size(), c.digits.size());
        EXPECT_TRUE(c.digits.starts_with(shown))
            << c.line << ": " << shown.size() << " characters shown, from the "
            << std::mismatch(shown.begin(), shown.end(), c.digits.begin()).first - shown.begin()
            << "th on not the result's";
        // The keys typed meanwhile wait for the prompt.
        calc.type("1\r");
        ASSERT_TRUE(calc.shows("2\r\n> ")) << calc.tail();
        calc.type("6*7\r");
        ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.tail();
        calc.type(end_of_input);
        EXPECT_EQ(calc.status(), 0) << calc.tail();
    }
}

// Ctrl-C while a line is still worked out: none of its result shows, and the mark stands alone on
// the line after the one typed.
TEST_F(CalcTerminal, CtrlCBeforeAResultIsWrittenLeavesTheMarkAlone) {
    // A second or so of work, with no digit written until its end; many more under an emulator,
    // which the wait for the mark allows.
    std::string line = "254016!";
    for (int i = 0; i < 30; ++i) line += "+254016!";
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type(line + "\r");
    ASSERT_TRUE(calc.busy()) << calc.tail();
    calc.send(interrupt);
    ASSERT_TRUE(calc.shows("\u2026 cut by Ctrl-C\r\n> ", std::chrono::seconds(300))) << calc.tail();
    const std::string shown = calc.screen().substr(0, calc.screen().rfind("\u2026 cut"));
    EXPECT_TRUE(shown.ends_with("254016!\r\n")) << calc.tail();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.tail();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.tail();
}

// Keys typed while calc writes a result are taken at the next prompt as they would be there,
// shown after it and not among the digits: whole lines answered in turn, the start of a line
// left to finish, a Ctrl-D on an empty line the end of the session.
TEST_F(CalcTerminal, KeysTypedWhileBusyAreTakenAtThePrompt) {
    const std::string digits = power_of_two(1'000'000);  // more than the terminal holds at once
    const struct {
        std::string typed, then;  // while busy, then at the prompt
        std::string shows;  // after the result
    } cases[] = {
        {"\x04", "", "> \r\n"},
        {"6*7\r2+2\r\x04", "", "> 6*7\r\n42\r\n> 2+2\r\n4\r\n> \r\n"},
        {"6*", "7\r", "> 6*7\r\n42\r\n> "},
    };
    for (const auto& c : cases) {
        Terminal calc(state_home_);
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.shows("> ")) << calc.screen();
        calc.type("2^1000000\r");
        ASSERT_TRUE(calc.shows("2^1000000\r\n")) << calc.screen();
        const std::size_t from = calc.seen();
        ASSERT_TRUE(calc.shows(digits.substr(0, 4))) << calc.tail();
        calc.send(c.typed);
        std::string_view rest = c.shows;
        if (!c.then.empty()) {
            // The start of the line shows after the prompt, to finish there.
            const std::string started = "> " + c.typed;
            ASSERT_TRUE(calc.shows(digits.substr(digits.size() - 20) + "\r\n" + started)) << calc.tail();
            calc.type(c.then);
            rest.remove_prefix(started.size());
        }
        ASSERT_TRUE(calc.shows(rest)) << c.typed << calc.tail();
        if (!c.then.empty()) calc.type(end_of_input);
        EXPECT_EQ(calc.status(), 0) << c.typed << calc.tail();
        EXPECT_EQ(calc.seen_since(from), digits + "\r\n" + c.shows) << c.typed;
    }
}

// A signal that ends calc while it is busy, with the terminal's echo off, gives the echo back.
TEST_F(CalcTerminal, EndingWhileBusyGivesTheTerminalBack) {
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        Terminal calc(state_home_);
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.shows("> ")) << calc.screen();
        calc.type("2^1000000\r");
        ASSERT_TRUE(calc.shows("2^1000000\r\n9")) << calc.tail();
        calc.signal(signal);
        EXPECT_EQ(calc.status(), 128 + signal) << calc.tail();
        // As a new pseudo-terminal's: echo, and Ctrl-C flushes.
        EXPECT_EQ(calc.local_modes() & (ECHO | NOFLSH), tcflag_t{ECHO}) << signal;
    }
}

// A signal ignored when calc starts (nohup's SIGHUP) stays ignored: calc goes on.
TEST_F(CalcTerminal, ASignalIgnoredAtTheStartStaysIgnored) {
    Terminal calc(state_home_, nullptr, "", SIGHUP);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.signal(SIGHUP);
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
}

// A result that could not be written, the terminal gone (a window closed under nohup), shows in
// the exit status, as one that could not be written to a file does.
TEST_F(CalcTerminal, AResultLostWithTheTerminalShowsInTheStatus) {
    Terminal calc(state_home_, nullptr, "", SIGHUP);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("2^1000000\r");
    ASSERT_TRUE(calc.shows("2^1000000\r\n9")) << calc.tail();
    calc.hang_up();
    EXPECT_EQ(calc.status(), 1) << calc.tail();
}

// With the results sent to a file, the prompt and the echo are still the terminal's, and the file
// holds the results alone, one a line.
TEST_F(CalcTerminal, ResultsSentToAFileLeaveThePromptAtTheTerminal) {
    const std::string results = state_home_ + "/results.txt";
    Terminal calc(state_home_, nullptr, results);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("3\r");
    ASSERT_TRUE(calc.shows("3\r\n> ")) << calc.screen();
    calc.type("2^10\r");
    ASSERT_TRUE(calc.shows("2^10\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(test_support::slurp(results), "3\n1024\n");
    EXPECT_EQ(calc.screen().find("1024"), std::string::npos) << calc.screen();
}

// Whatever the locale, a character beyond ASCII reaches calc, and bytes that make no character
// are refused where they stand: dropped, they would change the line ("2x4" with a multiplication
// sign, read as 24).
TEST_F(CalcTerminal, CharactersBeyondAsciiAreNeverDropped) {
    struct Case {
        std::string_view keys;
        std::string_view shows;
    };
    const Case cases[] = {
        {"2\u00D74\r", "unknown symbol '\u00D7' at column 2"},
        {"2\xFF"
         "4\r",
         "unknown "},
        {"2\xC3"
         "4\r",
         "unknown "},  // a character cut short by the 4, which is not lost with it
#ifdef CALC_LINE_EDITING
        // The 2 after a broken character is not lost with it: libedit's reader refuses the
        // character as U+FFFD, the plain reader keeps its byte.
        {"1+\xC3"
         "2\r",
         "calc: 1+\uFFFD2: unknown symbol '\uFFFD' at column 3"},
#else
        {"1+\xC3"
         "2\r",
         "calc: 1+\\xc32: unknown word '\\xc32' at column 3"},
#endif
    };
    for (const char* locale : {"C", "C.UTF-8"}) {
        Terminal calc(state_home_, locale);
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.shows("> ")) << locale << calc.screen();
        for (const Case& c : cases) {
            calc.type(c.keys);
            ASSERT_TRUE(calc.shows(c.shows)) << locale << calc.screen();
            ASSERT_TRUE(calc.shows("> ")) << locale << calc.screen();
        }
        calc.type(end_of_input);
        EXPECT_EQ(calc.status(), 1) << locale << calc.screen();  // lines failed
        EXPECT_EQ(calc.screen().find("\r\n24\r\n"), std::string::npos) << locale << calc.screen();
    }
}

TEST_F(CalcTerminal, UpRecallsLinesOfThisSessionAndTheLast) {
#ifndef CALC_LINE_EDITING
    GTEST_SKIP() << "calc is built without libedit here (not found for this target): no line editing to test";
#endif
    {
        Terminal calc(state_home_);
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.shows("> ")) << calc.screen();
        calc.type("6*7\r");
        ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
        // Up brings the last line back, and Enter computes it again.
        calc.type(up);
        ASSERT_TRUE(calc.shows("6*7")) << calc.screen();
        calc.type("\r");
        ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
        calc.type("2^64\r");
        ASSERT_TRUE(calc.shows("18446744073709551616\r\n> ")) << calc.screen();
        calc.type(end_of_input);
        EXPECT_EQ(calc.status(), 0) << calc.screen();
    }
    EXPECT_TRUE(std::filesystem::exists(state_home_ + "/math-lib-calc/history"));
    // The next session recalls the last one's lines, the latest first.
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("2^64")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("6*7")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
}

// The history's lines as its file holds them, after its first line: lines of letters, digits and
// symbols, which the file holds as they are.
std::vector<std::string> kept_lines(const std::string& history) {
    std::istringstream in(test_support::slurp(history));
    std::vector<std::string> lines;
    std::string line;
    if (!std::getline(in, line) || line != "_HiStOrY_V2_") return {"(no history: " + line + ")"};
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class CalcTerminalHistory : public CalcTerminal {
protected:
    void SetUp() override {
#ifndef CALC_LINE_EDITING
        GTEST_SKIP() << "calc is built without libedit here (not found for this target): no history to test";
#endif
        CalcTerminal::SetUp();
        folder_ = state_home_ + "/math-lib-calc";
        history_ = folder_ + "/history";
    }
    void TearDown() override {
        if (!state_home_.empty()) CalcTerminal::TearDown();
    }
    std::string folder_;
    std::string history_;
};

// Two sessions at once, each line typed in both at the same time: the file keeps every line of
// both, once and whole, each session's in the order typed.
TEST_F(CalcTerminalHistory, TwoSessionsAtOnceKeepEveryLine) {
    Terminal first(state_home_);
    Terminal second(state_home_);
    ASSERT_TRUE(first.started() && second.started());
    ASSERT_TRUE(first.shows("> ")) << first.screen();
    ASSERT_TRUE(second.shows("> ")) << second.screen();
    constexpr int lines = 150;
    std::vector<std::string> firsts;
    std::vector<std::string> seconds;
    for (int i = 0; i < lines; ++i) {
        firsts.push_back(std::to_string(100000 + i));
        seconds.push_back(std::to_string(200000 + i));
        first.type(firsts.back() + "\r");
        second.type(seconds.back() + "\r");
        ASSERT_TRUE(first.shows(firsts.back() + "\r\n> ")) << first.screen();
        ASSERT_TRUE(second.shows(seconds.back() + "\r\n> ")) << second.screen();
    }
    first.type(end_of_input);
    second.type(end_of_input);
    EXPECT_EQ(first.status(), 0) << first.screen();
    EXPECT_EQ(second.status(), 0) << second.screen();
    std::vector<std::string> kept_first;
    std::vector<std::string> kept_second;
    for (const std::string& line : kept_lines(history_)) {
        if (line.size() == 6 && line[0] == '1') {
            kept_first.push_back(line);
        } else if (line.size() == 6 && line[0] == '2') {
            kept_second.push_back(line);
        } else {
            ADD_FAILURE() << "not a line typed: " << line;
        }
    }
    EXPECT_EQ(kept_first, firsts);
    EXPECT_EQ(kept_second, seconds);
}

// Enter on a recalled line does not keep it again, in the session as in the file: Up then goes on
// past it to the line before.
TEST_F(CalcTerminalHistory, ARecalledLineEnteredAgainIsKeptOnce) {
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type("2^64\r");
    ASSERT_TRUE(calc.shows("18446744073709551616\r\n> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("2^64")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("18446744073709551616\r\n> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("2^64")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("6*7")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(kept_lines(history_), (std::vector<std::string>{"6*7", "2^64", "6*7"}));
}

// Blank lines are not kept: Up recalls the last line that was not blank.
TEST_F(CalcTerminalHistory, BlankLinesAreNotKept) {
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("\n> ")) << calc.screen();
    calc.type("  \t \r");
    ASSERT_TRUE(calc.shows("\n> ")) << calc.screen();
    calc.type(up);
    calc.type("\r");
    EXPECT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(kept_lines(history_), std::vector<std::string>{"6*7"});
}

// A line of the file that is not UTF-8, as an older calc or another program may leave, is
// recalled with U+FFFD for its bad byte, and the lines before it are recalled too.
TEST_F(CalcTerminalHistory, ALineNotUtf8HidesNoOtherLine) {
    std::filesystem::create_directories(folder_);
    std::ofstream(history_, std::ios::binary) << "_HiStOrY_V2_\n6*7\n2\xC3\\0404\n2^64\n";
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("2^64")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("2\uFFFD 4")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("6*7")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
}

// A folder where the file should be: said once, and the session goes on without the file.
TEST_F(CalcTerminalHistory, AFolderInTheFilesPlaceIsSaidOnce) {
    std::filesystem::create_directories(history_);
    const std::string warning = "calc: history not kept: " + history_ + ": Is a directory\r\n";
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows(warning + "> ")) << calc.screen();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("6*7")) << calc.screen();  // the session's own lines are still recalled
    calc.type("\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(calc.screen().find(warning, calc.screen().find(warning) + 1), std::string::npos)
        << calc.screen();
    EXPECT_TRUE(std::filesystem::is_directory(history_));
    EXPECT_TRUE(std::filesystem::is_empty(history_));
}

// A history that cannot be written (here its lock cannot be had): said once, at the first line,
// and the session goes on.
TEST_F(CalcTerminalHistory, AHistoryThatCannotBeWrittenIsSaidOnce) {
    std::filesystem::create_directories(history_ + ".lock");
    const std::string warning = "calc: history not kept: " + history_ + ": history.lock: Is a directory\r\n";
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows(warning + "42\r\n> ")) << calc.screen();
    calc.type("2^64\r");
    ASSERT_TRUE(calc.shows("2^64\r\n18446744073709551616\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(calc.screen().find(warning, calc.screen().find(warning) + 1), std::string::npos)
        << calc.screen();
}

// A link where the file should be is read through, and replaced by the file: what it leads to is
// never written, nor its mode changed.
TEST_F(CalcTerminalHistory, ALinkInTheFilesPlaceIsReplacedNotFollowed) {
    std::filesystem::create_directories(folder_);
    const std::string target = state_home_ + "/elsewhere";
    const std::string old_history = "_HiStOrY_V2_\n6*7\n";
    std::ofstream(target, std::ios::binary) << old_history;
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(symlink(target.c_str(), history_.c_str()), 0);
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    calc.type(up);
    ASSERT_TRUE(calc.shows("6*7")) << calc.screen();
    calc.type("\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen();
    calc.type("2^64\r");
    ASSERT_TRUE(calc.shows("18446744073709551616\r\n> ")) << calc.screen();
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen();
    EXPECT_EQ(test_support::slurp(target), old_history);
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
    ASSERT_EQ(lstat(history_.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600U);
    EXPECT_EQ(kept_lines(history_), (std::vector<std::string>{"6*7", "2^64"}));
}

}  // namespace
