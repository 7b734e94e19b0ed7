#include "calc_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "calc_input.hpp"

namespace calc {

namespace {

int terminal_fd = -1;
termios users_modes{};
bool results_cut = false;  // standard output is the terminal, where Ctrl-C cuts a result short
bool busy = false;

void give_back_terminal() { tcsetattr(terminal_fd, TCSANOW, &users_modes); }

// A signal that ends calc while it is busy would leave the terminal without its echo: it is given
// back first, then the signal ends calc as it would have.
extern "C" void give_back_and_end(int signal) {
    tcsetattr(terminal_fd, TCSANOW, &users_modes);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    raise(signal);
}

void give_back_on_signals() {
    for (const int signal : {SIGHUP, SIGTERM, SIGQUIT}) {
        struct sigaction now {};
        // A signal ignored by the parent (nohup) stays so.
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = give_back_and_end;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool same_terminal(int fd, const struct stat& terminal) {
    struct stat s {};
    return isatty(fd) == 1 && fstat(fd, &s) == 0 && s.st_rdev == terminal.st_rdev;
}

// Writes all of `s` to `fd`; false if a write fails.
bool write_all(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int take_terminal(int fd) {
    static int out = -1;
    struct stat terminal {};
    if (terminal_fd >= 0) return out;  // standard input named twice: "calc - -"
    if (tcgetattr(fd, &users_modes) != 0 || fstat(fd, &terminal) != 0) return -1;
    terminal_fd = fd;
    std::atexit(give_back_terminal);
    give_back_on_signals();
    results_cut = same_terminal(STDOUT_FILENO, terminal);
    if (results_cut) {
        out = STDOUT_FILENO;
    } else if (same_terminal(STDERR_FILENO, terminal)) {
        // Results go elsewhere (calc > results.txt): the prompt and the echo stay on the screen.
        out = STDERR_FILENO;
    } else if (const char* name = ttyname(fd); name != nullptr) {
        out = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    return out;
}

void terminal_busy() {
    if (terminal_fd < 0) return;
    termios modes = users_modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    modes.c_lflag |= NOFLSH;
    busy = tcsetattr(terminal_fd, TCSANOW, &modes) == 0;
}

void terminal_ready() {
    if (terminal_fd >= 0) give_back_terminal();
    busy = false;
}

bool terminal_echoes() { return (users_modes.c_lflag & ECHO) != 0; }

TypedAhead typed_ahead(int fd, std::string& text) {
    // Keys typed at the prompt were echoed, and are the line discipline's to edit.
    if (!busy) return TypedAhead::nothing;
    const std::size_t before = text.size();
    char chunk[4096];
    for (;;) {
        // In line mode the terminal is ready only with a whole line or a Ctrl-D.
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) break;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return TypedAhead::end;
        if (n < 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (chunk[n - 1] == '\n') return TypedAhead::text;
    }
    // The start of a line, with no Ctrl-D left in it to lose: out of line mode for a moment, to
    // be read and shown at the prompt.
    termios modes{};
    if (tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) != 0) {
        termios at_once = modes;
        at_once.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        at_once.c_cc[VMIN] = 0;
        at_once.c_cc[VTIME] = 0;
        if (tcsetattr(fd, TCSANOW, &at_once) == 0) {
            for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
                text.append(chunk, static_cast<std::size_t>(n));
            tcsetattr(fd, TCSANOW, &modes);
        }
    }
    return text.size() > before ? TypedAhead::text : TypedAhead::nothing;
}

void write_result(std::string_view text) {
    if (!results_cut) {
        std::cout << text << '\n';
        return;
    }
    std::cout.flush();
    // A screenful at a time, so that a Ctrl-C stops the digits within a few lines of where it came.
    constexpr std::size_t piece = 4096;
    std::size_t written = 0;
    bool failed = false;
    while (written < text.size() && interrupted == 0 && !failed) {
        const std::string_view next = text.substr(written, piece);
        failed = !write_all(STDOUT_FILENO, next);
        written += next.size();
    }
    if (written < text.size() && !failed)
        failed =
            !write_all(STDOUT_FILENO, written == 0 ? "\u2026 cut by Ctrl-C\n" : "\n\u2026 cut by Ctrl-C\n");
    else if (!failed)
        failed = !write_all(STDOUT_FILENO, "\n");
    // As a result written through std::cout would, a failure shows in the exit status.
    if (failed) std::cout.setstate(std::ios::badbit);
}

}  // namespace calc
