#pragma once
// Where calc's lines come from: a file or a pipe, a terminal read plainly, or a terminal through
// libedit's line editing and history.

#include <csignal>
#include <memory>
#include <string>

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

// Lines from a file descriptor. At a terminal (`prompt`), each is asked for with "> ", Ctrl-C
// cancels the line (see catch_interrupts), and a line ended by Ctrl-D rather than Enter is followed
// by a newline, so that nothing written next shares its line.
class PlainLines : public LineSource {
public:
    PlainLines(int fd, bool prompt) : fd_(fd), prompt_(prompt) {}
    [[nodiscard]] Read next(std::string& line) override;
    // The errno of a read that failed, after which the lines ended; 0 where none did.
    [[nodiscard]] int error() const { return error_; }

private:
    bool fill();

    int fd_;
    bool prompt_;
    int error_ = 0;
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

// libedit's line editing at the terminal on standard input, with the history kept across sessions
// in history_file(); null where calc was built without libedit.
[[nodiscard]] std::unique_ptr<LineSource> line_editor();

// The history's file: $XDG_STATE_HOME/math-lib-calc/history, or ~/.local/state/... where that is
// not set to an absolute path; empty when neither names a folder.
[[nodiscard]] std::string history_file();

}  // namespace calc
