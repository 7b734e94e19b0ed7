// calc: a line calculator, and a short tour of math_lib. Each line is an expression, or
// "name = expression", computed through the library's operations, and gives one line of output:
// its value on standard output, "no result: why" where the library gives none (1 / 0), or, for a
// line that is not an expression calc can read, "calc: LINE: why" on standard error, after which
// the exit status is 1. The lines come from the files named, or standard input; at a terminal,
// through line editing with a history. calc_expression.cpp reads the expressions; this file is the
// session around them.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "calc_expression.hpp"
#include "calc_format.hpp"
#include "calc_input.hpp"
#include "calc_memory.hpp"
#include "calc_terminal.hpp"
#include "calc_text.hpp"
#include "calc_words.hpp"
#include "math_lib/operations.hpp"

namespace {

constexpr std::string_view usage =
    "usage: calc [FILE]...   (expressions one a line, from each FILE in turn or standard input (-); type "
    "help)";

// The session: what the lines so far left, and whether every line was read.
class Session {
public:
    // Computes one line, `where` the file and line number it came from ("" for standard input);
    // false at quit.
    bool take(std::string_view input, const std::string& where) {
        const std::string_view line = calc::trimmed(input);
        if (line.empty()) return true;
        if (const calc::Word* w = calc::find_word(line); w != nullptr && w->role == calc::Role::command) {
            if (w->command == calc::Command::quit) return false;
            std::cout << calc::help_text();
            return true;
        }
        try {
            // "expression : spec" shows the result in the form the spec asks for.
            const calc::FormattedLine form = calc::split_format(line);
            calc::LineResult result = calc::evaluate(form.expression, memory_);
            calc::write_result(calc::shown_result(result.result, line, form));
            calc::remember(memory_, std::move(result));
        } catch (const calc::Complaint& e) {
            complain(where, line, e);
        }
        return true;
    }

    // A failure that is not a line's: a file that cannot be read.
    void fail(const std::string& what) {
        all_read_ = false;
        std::cout.flush();
        std::cerr << "calc: " << what << '\n';
    }

    [[nodiscard]] bool all_read() const { return all_read_; }

private:
    void complain(const std::string& where, std::string_view line, const calc::Complaint& e) {
        all_read_ = false;
        const std::size_t at = std::min(e.at(), line.size());
        // The results so far first, so that both streams sent to one file keep the lines' order.
        std::cout.flush();
        std::cerr << "calc: " << where
                  << calc::shortened_around(calc::shown(line), calc::shown_column(line, at)) << ": "
                  << calc::shortened(e.what()) << '\n';
    }

    calc::Memory memory_;
    bool all_read_ = true;
};

// Reads `source` through `session`; false at quit.
bool read_all(calc::LineSource& source, Session& session, const std::string& name) {
    std::string line;
    for (std::size_t number = 1;; ++number) {
        switch (source.next(line)) {
            case calc::Read::end:
                return true;
            case calc::Read::cancelled:
                continue;
            case calc::Read::line:
                break;
        }
        if (!session.take(line, name.empty() ? "" : name + ":" + std::to_string(number) + ": ")) return false;
    }
}

// Standard input: through the line editor at a terminal, where Ctrl-C cancels a line instead of
// ending calc; plainly otherwise, and piped the output holds nothing but results.
bool read_standard_input(Session& session) {
    int terminal = -1;
    if (isatty(STDIN_FILENO) == 1) {
        calc::catch_interrupts();
        terminal = calc::take_terminal(STDIN_FILENO);
        if (terminal >= 0) {
            if (const std::unique_ptr<calc::LineSource> editor = calc::line_editor(terminal))
                return read_all(*editor, session, "");
        }
    }
    calc::PlainLines lines(STDIN_FILENO, terminal);
    const bool more = read_all(lines, session, "");
    if (const std::string why = lines.failure(); !why.empty()) session.fail("standard input: " + why);
    return more;
}

bool read_file(const std::string& path, Session& session) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        session.fail(calc::shown(path) + ": " + std::strerror(errno));
        return true;
    }
    calc::PlainLines lines(fd, -1);
    const bool more = read_all(lines, session, calc::shown(path));
    if (const std::string why = lines.failure(); !why.empty()) session.fail(calc::shown(path) + ": " + why);
    close(fd);
    return more;
}

}  // namespace

int main(int argc, char** argv) try {
    calc::end_when_gmp_runs_out();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage << '\n' << calc::help_text();
        return std::cout.flush() ? 0 : 1;
    }
    std::vector<std::string> files;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            std::cerr << usage << '\n';
            return 1;
        } else {
            files.push_back(arg);
        }
    }
    Session session;
    if (files.empty()) files.emplace_back("-");
    for (const std::string& file : files) {
        if (!(file == "-" ? read_standard_input(session) : read_file(file, session))) break;
    }
    // A result that could not be written (a full disk) shows in the exit status too.
    return std::cout.flush() && session.all_read() ? 0 : 1;
} catch (const std::bad_alloc&) {
    calc::out_of_memory();
}
