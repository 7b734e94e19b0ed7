#pragma once
// The terminal calc is typed at: where the prompt and the echo go, the terminal's modes while calc
// works out a line and while it waits for one, what was typed in the meantime, and results that a
// Ctrl-C cuts short.

#include <string>
#include <string_view>

namespace calc {

// Takes the terminal on `fd` for the session: its modes are kept, to be given back at exit, and
// the descriptor the prompt and the echo go to is found: standard output or standard error where
// either is that terminal, else the terminal opened anew; -1 where none can be written.
int take_terminal(int fd);

// While a line is worked out, keys typed wait unechoed for the next prompt, so that none lands
// among the digits of a result, and a Ctrl-C leaves the output already on its way to the screen
// (NOFLSH) instead of dropping it from the middle of a result. Once taken only.
void terminal_busy();

// At the prompt: the user's own modes.
void terminal_ready();

// Whether the user's modes echo what is typed: lines typed while calc was busy are then shown
// by calc as it takes them.
[[nodiscard]] bool terminal_echoes();

enum class TypedAhead {
    nothing,  // nothing waits: what is typed next is typed at the prompt
    text,  // a line with its "\n", or the start of one
    end,  // Ctrl-D on an empty line, after any text
};

// Reads, without waiting, what was typed on the terminal while calc was busy (since
// terminal_busy), appending it to
// `text`: a whole line at most, or the start of one. The line discipline holds a Ctrl-D as a mark
// that a switch out of line mode (libedit's) loses, so it is read here, in line mode, first.
[[nodiscard]] TypedAhead typed_ahead(int fd, std::string& text);

// Writes a result's line (`text` and "\n") to standard output. Where that is the terminal taken, a
// Ctrl-C while the line is worked out or written stops it, and a line "… cut by Ctrl-C" after
// the digits written says that they are only the start of the result.
void write_result(std::string_view text);

}  // namespace calc
