#pragma once
// Where calc's lines come from: a file or a pipe, a terminal read plainly, or a terminal through
// libedit's line editing and history.

#include <csignal>
#include <memory>
#include <string>
#include <string_view>

namespace calc {

enum class Read {
    line,  // a line, without its "\n"
    cancelled,  // Ctrl-C at a terminal: the line being typed is dropped
    end,  // the end of the input
};

class LineSource {
public:
    virtual ~LineSource() = default;
    [[nodiscard]] virtual Read next(std::string& line) = 0;
};

// The longest line calc reads, without its "\n": room for anything calc writes, such as the
// largest whole number's 1,262,612 digits, to be read back, and a bound on the memory an endless
// line (calc /dev/zero) takes.
constexpr std::size_t longest_line = std::size_t{4} << 20;

// Lines from a file descriptor. At a terminal (`terminal` the descriptor the prompt and the echo
// go to, else -1), each is asked for with "> ", Ctrl-C cancels the line (see catch_interrupts),
// a line ended by Ctrl-D rather than Enter is followed by a newline, so that nothing written next
// shares its line, and the terminal is busy (terminal_busy) from a line's return to the next call.
// The results written so far go out before a read that may wait, so that a program that writes a
// line and waits for its answer gets it.
class PlainLines : public LineSource {
public:
    PlainLines(int fd, int terminal) : fd_(fd), terminal_(terminal) {}
    [[nodiscard]] Read next(std::string& line) override;
    // Why the lines ended before the end of the input (a failed read, a line longer than
    // longest_line); empty where they did not.
    [[nodiscard]] std::string failure() const;

private:
    bool fill();
    Read end(std::string& line);
    void show(std::string_view text) const;

    int fd_;
    int terminal_;
    int error_ = 0;  // the errno of a read that failed
    bool too_long_ = false;
    std::size_t lines_ = 0;  // lines returned
    std::string buffer_;
    std::size_t start_ = 0;
    bool ended_ = false;
};

// Set by SIGINT, once catch_interrupts is in place.
extern volatile std::sig_atomic_t interrupted;

// From now on Ctrl-C sets `interrupted` and breaks off the read in progress, instead of ending
// calc: for a person at a terminal, who keeps ans and the names given values.
void catch_interrupts();

// Waits until `fd` has input to read; false once Ctrl-C has been pressed, before the wait or
// during it.
[[nodiscard]] bool wait_for_input(int fd);

// libedit's line editing at the terminal on standard input, its prompt and echo on `terminal`
// (see take_terminal), with the history kept across sessions in history_file(); the terminal is
// busy from a line's return to the next call, as with PlainLines. Null where calc was built
// without libedit.
[[nodiscard]] std::unique_ptr<LineSource> line_editor(int terminal);

// The history's file: $XDG_STATE_HOME/math-lib-calc/history, or ~/.local/state/... where that is
// not set to an absolute path; empty when neither names a folder.
[[nodiscard]] std::string history_file();

}  // namespace calc
