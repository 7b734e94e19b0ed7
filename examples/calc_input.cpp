#include "calc_input.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "calc_terminal.hpp"

namespace calc {

volatile std::sig_atomic_t interrupted = 0;

namespace {

extern "C" void on_interrupt(int) { interrupted = 1; }

void write_out(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) s.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

void catch_interrupts() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // A write to the terminal that Ctrl-C breaks off would leave the output failed for the rest of
    // the session: it starts again. The wait for input (wait_for_input) returns all the same, as a
    // wait never starts again once a handler has run.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool wait_for_input(int fd) {
    // SIGINT is held back from the test of the flag until ppoll waits, which lets it in again: a
    // Ctrl-C that came in between would otherwise be lost to a read waiting for the next line.
    sigset_t interrupt;
    sigset_t outside;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_BLOCK, &interrupt, &outside);
    pollfd ready{fd, POLLIN, 0};
    while (interrupted == 0 && ppoll(&ready, 1, nullptr, &outside) < 0 && errno == EINTR) {
    }
    sigprocmask(SIG_SETMASK, &outside, nullptr);
    return interrupted == 0;
}

// Reads more of the input; false at its end, at a Ctrl-C, or on a failure to read (in error_).
bool PlainLines::fill() {
    char chunk[65536];
    for (;;) {
        // The results so far are sent before a read that would wait, and only then: a program
        // that writes a line and waits for its answer gets it, and a file read at once is written
        // in large pieces.
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, 0) != 1) {
            std::cout.flush();
            if (!wait_for_input(fd_)) return false;
        }
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0 || interrupted != 0) return false;
        if (errno == EINTR) continue;
        // A descriptor its parent left non-blocking has no input yet, which is not its end.
        if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
        error_ = errno;
        return false;
    }
}

void PlainLines::show(std::string_view text) const {
    if (terminal_ >= 0) write_out(terminal_, text);
}

Read PlainLines::end(std::string& line) {
    ended_ = true;
    // At a terminal, the echo of what was typed (or of the prompt alone) ends without a newline.
    show("\n");
    // A line cut short by a failed read is not computed: "123" cut after "12" is another number.
    if (buffer_.empty() || error_ != 0 || too_long_) return Read::end;
    line.swap(buffer_);
    buffer_.clear();
    ++lines_;
    if (terminal_ >= 0) terminal_busy();
    return Read::line;
}

Read PlainLines::next(std::string& line) {
    if (ended_) return Read::end;
    if (terminal_ >= 0) {
        interrupted = 0;  // a Ctrl-C while the last line was worked out has nothing to cancel
        std::cout.flush();
        // Typed while calc was busy, and so not echoed yet.
        std::string ahead;
        TypedAhead got = TypedAhead::nothing;
        if (buffer_.find('\n', start_) == std::string::npos) got = typed_ahead(fd_, ahead);
        // The prompt once the terminal echoes again: what is typed after it shows.
        terminal_ready();
        show("> ");
        if (terminal_echoes()) show(ahead);
        buffer_ += ahead;
        if (got == TypedAhead::end) return end(line);
    }
    for (;;) {
        const std::size_t newline = buffer_.find('\n', start_);
        if (newline != std::string::npos && newline - start_ <= longest_line) {
            line.assign(buffer_, start_, newline - start_);
            start_ = newline + 1;
            if (start_ == buffer_.size()) {
                buffer_.clear();
                start_ = 0;
            }
            ++lines_;
            if (terminal_ >= 0) terminal_busy();
            return Read::line;
        }
        if (newline != std::string::npos || buffer_.size() - start_ > longest_line) {
            too_long_ = true;
            buffer_.clear();
            return end(line);
        }
        if (start_ > 0) {
            buffer_.erase(0, start_);
            start_ = 0;
        }
        if (fill()) continue;
        if (interrupted) {
            interrupted = 0;
            buffer_.clear();
            show("\n");
            return Read::cancelled;
        }
        return end(line);
    }
}

std::string PlainLines::failure() const {
    if (error_ != 0) return std::strerror(error_);
    if (too_long_)
        return "line " + std::to_string(lines_ + 1) + " is longer than " + std::to_string(longest_line) +
               " bytes";
    return {};
}

std::string history_file() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string folder;
    if (state != nullptr && state[0] == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        folder = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    return folder + "/math-lib-calc/history";
}

}  // namespace calc
