// calc's input apart from calc: the history's file as the environment names it, and lines read
// plainly from a terminal, here a pseudo-terminal driven from a second thread, as in a build
// without libedit.

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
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

    int in_child(bool echo, const std::function<bool(calc::PlainLines&)>& session);
    int child_status();

    int master_ = -1, slave_ = -1;
    pid_t child_ = -1;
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
        // Under qemu-i386 the thread that sends the SIGINT can then not be joined (EDEADLK); the
        // row runs in every native build, and CtrlCWhileALineIsWorkedOutCancelsNoLaterLine takes a
        // Ctrl-C under the emulators too.
        if (row.interrupt && !std::string_view(CALC_LAUNCHER).empty()) continue;
        calc::PlainLines lines(slave_, slave_);
        std::string line;
        type_after(1, row.keys, row.interrupt);
        EXPECT_EQ(lines.next(line), row.read) << row.keys;
        EXPECT_EQ(line, row.line) << row.keys;
        const std::string echo = row.keys.substr(0, row.keys.find('\x04'));
        EXPECT_TRUE(shows(echo + "\r\n")) << row.keys << ": " << screen_;
    }
}

// Starts `session` on the lines of the pseudo-terminal, taken as calc takes it (with the echo off
// where `echo` is false), in a child process, as what calc keeps of the terminal is kept for the
// process; 0 once started.
int CalcPlainTerminal::in_child(bool echo, const std::function<bool(calc::PlainLines&)>& session) {
    const pid_t pid = fork();
    if (pid == 0) {
        termios modes{};
        if (tcgetattr(slave_, &modes) != 0) _exit(2);
        if (!echo) modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        if (tcsetattr(slave_, TCSANOW, &modes) != 0 || calc::take_terminal(slave_) < 0) _exit(2);
        calc::PlainLines lines(slave_, slave_);
        _exit(session(lines) ? 0 : 1);
    }
    child_ = pid;
    return pid > 0 ? 0 : -1;
}

// The child's exit status, 0 where its session held; -1 where it has not ended in ten seconds
// (it is then killed).
int CalcPlainTerminal::child_status() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
            return -1;
        }
        usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Types `keys` on `master`, and waits until `slave` has a line of them to read.
bool type_line(int master, int slave, std::string_view keys) {
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
    pollfd p{slave, POLLIN, 0};
    return poll(&p, 1, 10'000) == 1;
}

// Lines typed while calc was busy are shown at the prompt only where the user's terminal echoes:
// with the echo off (stty -echo), nothing typed shows.
TEST_F(CalcPlainTerminal, LinesTypedWhileBusyShowOnlyWhereTheTerminalEchoes) {
    ASSERT_EQ(in_child(false,
                       [this](calc::PlainLines& lines) {
                           std::string line;
                           for (const std::string typed : {"1", "2", "3"}) {
                               // Before the prompt: from the second line on, while busy.
                               if (!type_line(master_, slave_, typed + "\n") ||
                                   lines.next(line) != calc::Read::line || line != typed)
                                   return false;
                           }
                           return true;
                       }),
              0);
    EXPECT_TRUE(shows("> > > ")) << screen_;
    EXPECT_EQ(child_status(), 0);
}

// The start of a line typed while calc was busy, with no Enter yet, shows after the prompt, where
// the line is finished.
TEST_F(CalcPlainTerminal, TheStartOfALineTypedWhileBusyShowsAtThePrompt) {
    ASSERT_EQ(in_child(true,
                       [this](calc::PlainLines& lines) {
                           calc::terminal_busy();  // as after a line: the keys below are typed meanwhile
                           std::string line;
                           return type_line(master_, slave_, "1\n6*") &&
                                  lines.next(line) == calc::Read::line && line == "1" &&
                                  lines.next(line) == calc::Read::line && line == "6*7";
                       }),
              0);
    EXPECT_TRUE(shows("> 1\r\n> 6*")) << screen_;
    ASSERT_EQ(write(master_, "7\n", 2), 2);
    EXPECT_TRUE(shows("7\r\n")) << screen_;
    EXPECT_EQ(child_status(), 0);
}

}  // namespace
