// calc at a terminal, as a person uses it: a pseudo-terminal drives the built program through its
// line editor, key by key, and reads what the terminal would show.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// calc in a pseudo-terminal, with its history under `state_home`, and its standard output sent
// to `results` where that is given.
class Terminal {
public:
    explicit Terminal(const std::string& state_home, const char* locale = nullptr,
                      const std::string& results = "") {
        std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM);
        const std::vector<char*> argv = test_support::argv_of(words);
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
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

    // Reads what calc writes until `text` shows after what was seen before; false after ten seconds
    // without it. What was read up to `text` is then seen.
    bool shows(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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

}  // namespace
