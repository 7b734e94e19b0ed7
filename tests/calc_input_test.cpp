// calc's input apart from calc: the history's file as the environment names it, and lines read
// plainly from a terminal, here a pseudo-terminal driven from a second thread, as in a build
// without libedit.

#include <poll.h>
#include <pthread.h>
#include <pty.h>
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

    // Types `keys` once `prompts` prompts have shown, from a second thread, which takes no SIGINT.
    void type_after(int prompts, std::string keys) {
        typist_ = std::thread([this, prompts, keys] {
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
            while (count() < prompts && std::chrono::steady_clock::now() < deadline) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 100) <= 0) continue;
                char chunk[256];
                const ssize_t n = read(master_, chunk, sizeof chunk);
                if (n > 0) screen.append(chunk, static_cast<std::size_t>(n));
            }
            ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        });
    }

    int master_ = -1, slave_ = -1;
    std::thread typist_;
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

}  // namespace
