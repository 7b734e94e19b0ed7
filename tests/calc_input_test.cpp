// calc's input apart from calc: the history's file as the environment names it, and lines read
// plainly from a terminal, here a pseudo-terminal driven from a second thread, as in a build
// without libedit.

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "calc_input.hpp"
#include "calc_terminal.hpp"

namespace calc {

// For the messages of failed tests.
void PrintTo(Read read, std::ostream* out) {
    *out << (read == Read::line ? "line" : read == Read::cancelled ? "cancelled" : "end");
}

}  // namespace calc

namespace {

// Sets an environment variable, or unsets it for nullopt, for the life of the object.
class Environment {
public:
    Environment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_STATE_HOME where it is an absolute path, else under HOME; a relative one is ignored, as the
// XDG base directories ask.
TEST(CalcInput, HistoryFileFollowsTheEnvironment) {
    const struct {
        std::optional<std::string> state, home;
        std::string file;
    } rows[] = {
        {"/state", "/home/u", "/state/math-lib-calc/history"},
        {"state", "/home/u", "/home/u/.local/state/math-lib-calc/history"},
        {"./state", "/home/u", "/home/u/.local/state/math-lib-calc/history"},
        {"", "/home/u", "/home/u/.local/state/math-lib-calc/history"},
        {std::nullopt, "/home/u", "/home/u/.local/state/math-lib-calc/history"},
        {"/state", std::nullopt, "/state/math-lib-calc/history"},
        {std::nullopt, std::nullopt, ""},
        {"state", "", ""},
    };
    for (const auto& row : rows) {
        const Environment state("XDG_STATE_HOME", row.state);
        const Environment home("HOME", row.home);
        EXPECT_EQ(calc::history_file(), row.file)
            << "XDG_STATE_HOME=" << row.state.value_or("(unset)") << " HOME=" << row.home.value_or("(unset)");
    }
}

// A pseudo-terminal whose far end is driven from a second thread: keys typed once the prompt shows.
class CalcPlainTerminal : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        calc::catch_interrupts();
    }
    void TearDown() override {
        if (typist_.joinable()) typist_.join();
        close(master_);
        close(slave_);
    }

    // Types `keys` once `prompts` prompts have shown, from a second thread, which takes no SIGINT;
    // with `then_interrupt`, a Ctrl-C once their echo shows: the keys dropped, as the terminal's
    // own Ctrl-C drops them, and SIGINT sent to this process, which has no controlling terminal
    // to send it. What the thread read is in screen_ once it is joined.
    void type_after(int prompts, std::string keys, bool then_interrupt = false) {
        typist_ = std::thread([this, prompts, keys, then_interrupt] {
            sigset_t interrupt;
            sigemptyset(&interrupt);
            sigaddset(&interrupt, SIGINT);
            pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
            std::string screen;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto count = [&] {
                int n = 0;
                for (std::size_t at = screen.find("> "); at != std::string::npos;
                     at = screen.find("> ", at + 2))
                    ++n;
                return n;
            };
            const auto read_some = [&] {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 100) <= 0) return;
                char chunk[256];
                const ssize_t n = read(master_, chunk, sizeof chunk);
                if (n > 0) screen.append(chunk, static_cast<std::size_t>(n));
            };
            while (count() < prompts && std::chrono::steady_clock::now() < deadline) read_some();
            ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
            if (then_interrupt) {
                const std::size_t from = screen.size();
                while (screen.find(keys, from) == std::string::npos &&
                       std::chrono::steady_clock::now() < deadline)
                    read_some();
                tcflush(slave_, TCIFLUSH);
                kill(getpid(), SIGINT);
            }
            screen_ += screen;
        });
    }

    // Joins the typist, then reads the terminal until `text` shows after all that was read before;
    // false after ten seconds without it.
    bool shows(std::string_view text) {
        if (typist_.joinable()) typist_.join();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.find(text, seen_) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{master_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[256];
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) return false;
            screen_.append(chunk, static_cast<std::size_t>(n));
        }
        seen_ = screen_.find(text, seen_) + text.size();
        return true;
    }

    // Types `keys` at once, and waits until the terminal has a line of them to read.
    void type_line(std::string_view keys) const {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        pollfd p{slave_, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 10'000), 1);
    }

    int master_ = -1, slave_ = -1;
    std::thread typist_;
    std::string screen_;
    std::size_t seen_ = 0;
};

// A Ctrl-C while a line is worked out, after which calc is at the prompt again, cancels nothing:
// the line typed there is read.
TEST_F(CalcPlainTerminal, CtrlCWhileALineIsWorkedOutCancelsNoLaterLine) {
    calc::PlainLines lines(slave_, slave_);
    std::string line;
    ASSERT_EQ(write(master_, "1\n", 2), 2);
    ASSERT_EQ(lines.next(line), calc::Read::line);
    EXPECT_EQ(line, "1");
    std::raise(SIGINT);  // while the line is worked out
    type_after(2, "2\n");
    ASSERT_EQ(lines.next(line), calc::Read::line);
    EXPECT_EQ(line, "2");
}

// Whatever ends the line being typed, the next output starts on a line of its own: a Ctrl-C drops
// the line, a Ctrl-D ends it and the input, both after a newline.
TEST_F(CalcPlainTerminal, ALineEndedByCtrlCOrCtrlDIsFollowedByANewline) {
    const struct {
        std::string keys;
        bool interrupt;
        calc::Read read;
        std::string line;
    } rows[] = {
        {"1 +", true, calc::Read::cancelled, ""},
        {"7\x04\x04", false, calc::Read::line, "7"},
    };
    for (const auto& row : rows) {
        calc::PlainLines lines(slave_, slave_);
        std::string line;
        type_after(1, row.keys, row.interrupt);
        EXPECT_EQ(lines.next(line), row.read) << row.keys;
        EXPECT_EQ(line, row.line) << row.keys;
        const std::string echo = row.keys.substr(0, row.keys.find('\x04'));
        EXPECT_TRUE(shows(echo + "\r\n")) << row.keys << ": " << screen_;
    }
}

// Lines typed while calc was busy are shown at the prompt only where the user's terminal echoes:
// with the echo off (stty -echo), nothing typed shows. Last in this file: the terminal it takes
// stays taken for the process.
TEST_F(CalcPlainTerminal, LinesTypedWhileBusyShowOnlyWhereTheTerminalEchoes) {
    termios modes{};
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &modes), 0);
    ASSERT_GE(calc::take_terminal(slave_), 0);
    calc::PlainLines lines(slave_, slave_);
    std::string line;
    for (const std::string typed : {"1", "2", "3"}) {
        type_line(typed + "\n");  // before the prompt: from the second line on, while busy
        ASSERT_EQ(lines.next(line), calc::Read::line);
        EXPECT_EQ(line, typed);
    }
    EXPECT_TRUE(shows("> > > ")) << screen_;
    calc::terminal_ready();
}

}  // namespace
