// libedit's line editing and history for calc at a terminal: the arrow keys recall and edit lines,
// and the history outlives the session, bounded, failed lines and all, so that they can be fixed.
// The history's file is calc_history's.

#include <histedit.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iostream>

#include "calc_history.hpp"
#include "calc_input.hpp"
#include "calc_terminal.hpp"
#include "calc_text.hpp"

namespace calc {

namespace {

const char* prompt(EditLine*) { return "> "; }

// A byte read past bytes that made no character: it may start the next one.
int carried_byte = -1;

// Reads a character for libedit as libedit's own reader does, a byte at a time and decoded by the
// locale, with two differences. It waits for input first: a Ctrl-C just before libedit would wait
// on the terminal then ends the line as one during the wait does. And bytes that make no character
// stand as U+FFFD, which calc refuses where it stands, instead of being dropped, which would
// change the line: "2", a multiplication sign and "4" would be read as 24.
int read_character(EditLine*, wchar_t* character) {
    char bytes[MB_LEN_MAX];
    std::size_t held = 0;
    if (carried_byte >= 0) {
        bytes[held++] = static_cast<char>(carried_byte);
        carried_byte = -1;
    }
    for (;;) {
        if (held != 0) {
            std::mbstate_t state{};
            const std::size_t taken = std::mbrtowc(character, bytes, held, &state);
            if (taken == static_cast<std::size_t>(-1)) {
                if (held > 1) carried_byte = static_cast<unsigned char>(bytes[held - 1]);
                *character = L'\uFFFD';
                return 1;
            }
            if (taken != static_cast<std::size_t>(-2)) return 1;
            if (held == sizeof bytes) {
                *character = L'\uFFFD';
                return 1;
            }
        }
        if (!wait_for_input(STDIN_FILENO)) {
            errno = EINTR;
            return -1;
        }
        const ssize_t n = ::read(STDIN_FILENO, bytes + held, 1);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return -1;
        }
        if (n == 0) {
            // The end of the input, or a character cut short by it.
            *character = held == 0 ? L'\0' : L'\uFFFD';
            return held == 0 ? 0 : 1;
        }
        ++held;
    }
}

// libedit decodes and shows characters by LC_CTYPE, and calc's text is UTF-8, as a terminal's
// nearly always is: under the "C" locale (LANG unset, as in many containers) libedit would lose
// every character beyond ASCII. The user's own locale where it is UTF-8, else C.UTF-8. Only
// LC_CTYPE: numbers and messages stay as they are.
void use_utf8_characters() {
    if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
}

// Makes the folders of `path`'s parent, as mkdir -p does, private to the user as the XDG base
// directories ask; false with errno set when one cannot be made.
bool make_parents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

History* bounded_history() {
    History* h = history_init();
    HistEvent event;
    history(h, &event, H_SETSIZE, static_cast<int>(history_bound));
    history(h, &event, H_SETUNIQUE, 1);  // Enter on a recalled line does not repeat it
    return h;
}

class LineEditor : public LineSource {
public:
    explicit LineEditor(int terminal)
        : history_(bounded_history()),
          file_(history_file()),
          out_(terminal == STDOUT_FILENO ? stdout : fdopen(dup(terminal), "w")) {
        if (out_ == nullptr) out_ = stdout;
        use_utf8_characters();  // first: the history's lines are recalled by it, and written by it
        load_history();
        editor_ = el_init("calc", stdin, out_, stderr);
        el_set(editor_, EL_PROMPT, prompt);
        el_set(editor_, EL_EDITOR, "emacs");
        el_set(editor_, EL_HIST, history, history_);
        el_set(editor_, EL_GETCFN, read_character);
        el_source(editor_, nullptr);  // the user's ~/.editrc, as every libedit program reads it
    }
    ~LineEditor() override {
        el_end(editor_);
        history_end(history_);
        if (out_ != stdout) std::fclose(out_);
    }
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    Read next(std::string& line) override {
        std::cout.flush();
        interrupted = 0;  // a Ctrl-C while the last line was worked out has nothing to cancel
        if (ended_) return Read::end;
        // What was typed while calc was busy is read before libedit takes the terminal out of line
        // mode, which would lose a Ctrl-D: a whole line is taken as typed at the prompt, the start
        // of one is given to libedit to go on with.
        std::string ahead;
        const TypedAhead got = typed_ahead(STDIN_FILENO, ahead);
        if (got == TypedAhead::end || (got == TypedAhead::text && ahead.back() == '\n')) {
            if (!ahead.empty() && ahead.back() == '\n') ahead.pop_back();
            std::fprintf(out_, "> %s\n", ahead.c_str());
            std::fflush(out_);
            ended_ = got == TypedAhead::end;
            if (ended_ && ahead.empty()) return Read::end;
            return take(ahead, line);
        }
        if (got == TypedAhead::text) el_push(editor_, ahead.c_str());
        terminal_ready();
        int count = 0;
        const char* read = el_gets(editor_, &count);
        if (read == nullptr || count <= 0) {
            std::fputc('\n', out_);  // the next prompt, or the shell's, on a line of its own
            std::fflush(out_);
            if (interrupted) {
                interrupted = 0;
                return Read::cancelled;
            }
            return Read::end;
        }
        std::string typed(read, static_cast<std::size_t>(count));
        if (!typed.empty() && typed.back() == '\n') typed.pop_back();
        return take(typed, line);
    }

private:
    // A line typed, as `line`, kept in the history; the terminal is busy until the next line is
    // asked for.
    Read take(std::string& typed, std::string& line) {
        line.swap(typed);
        if (!trimmed(line).empty()) keep(line);
        terminal_busy();
        return Read::line;
    }

    // The lines of the sessions before, and of those open now, for Up to recall.
    void load_history() {
        if (file_.empty()) return;
        if (!make_parents(file_)) return stop_keeping(std::strerror(errno));
        const HistoryRead read = read_history(file_, history_bound);
        if (!read.failure.empty()) return stop_keeping(read.failure);
        HistEvent event;
        for (const std::string& line : read.lines)
            history(history_, &event, H_ENTER, recallable(line).c_str());
    }

    // Every line goes to the history, a line that failed too, and to its file at once, so that a
    // session that ends any way leaves its lines to the next, and two open at once keep both
    // theirs. This session recalls its own lines, the others' from its next start.
    void keep(const std::string& line) {
        HistEvent event;
        history(history_, &event, H_ENTER, recallable(line).c_str());
        if (file_.empty()) return;
        if (const std::string why = add_to_history(file_, line, history_bound); !why.empty())
            stop_keeping(why);
    }

    // Said once: the session goes on, recalling its own lines, without the file.
    void stop_keeping(const std::string& why) {
        std::cerr << "calc: history not kept: " << shown(file_) << ": " << why << '\n';
        file_.clear();
    }

    History* history_;
    std::string file_;
    FILE* out_;  // the prompt and the echo
    EditLine* editor_ = nullptr;
    bool ended_ = false;  // by a Ctrl-D typed while calc was busy
};

}  // namespace

std::unique_ptr<LineSource> line_editor(int terminal) { return std::make_unique<LineEditor>(terminal); }

}  // namespace calc
