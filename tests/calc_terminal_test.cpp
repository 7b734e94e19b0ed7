// calc at a terminal, as a person uses it: a pseudo-terminal drives the built program through its
// line editor, key by key, and reads what the terminal would show.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"

namespace {

constexpr std::string_view up = "\x1b[A";
constexpr std::string_view interrupt = "\x03";  // Ctrl-C
constexpr std::string_view end_of_input = "\x04";  // Ctrl-D

// calc in a pseudo-terminal, with its history under `state_home`.
class Terminal {
public:
    explicit Terminal(const std::string& state_home, const char* locale = nullptr) {
        std::vector<std::string> words = test_support::command_words(CALC_LAUNCHER, CALC_PROGRAM);
        const std::vector<char*> argv = test_support::argv_of(words);
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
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

// Ctrl-C while a long result is written out: what is left of it may be dropped, but the session
// goes on, its output whole from the next prompt, and the Ctrl-C does not cancel a later line.
TEST_F(CalcTerminal, CtrlCWhileAResultIsWrittenKeepsTheSession) {
    Terminal calc(state_home_);
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.shows("> ")) << calc.screen();
    // 1,262,607 digits: calc waits on the terminal, which is read here only a little at a time.
    calc.type("254016!\r");
    ASSERT_TRUE(calc.shows("254016!\r\n")) << calc.screen();
    ASSERT_TRUE(calc.shows("0")) << calc.screen();
    calc.send(interrupt);
    ASSERT_TRUE(calc.shows("\n> ")) << calc.screen().substr(calc.screen().size() - 200);
    calc.type("6*7\r");
    ASSERT_TRUE(calc.shows("42\r\n> ")) << calc.screen().substr(calc.screen().size() - 200);
    calc.type(end_of_input);
    EXPECT_EQ(calc.status(), 0) << calc.screen().substr(calc.screen().size() - 200);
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
