// calc: a line calculator, and a short tour of math_lib. Each line of standard input is an
// expression, computed through the library's operations, and gives one line of output: its value
// on standard output, "no result" where the library gives none (1 / 0), or, for a line that is not
// an expression calc can read, "calc: LINE: why" on standard error, after which the exit status is 1.
// calc_expression.cpp reads the expressions; this file is the session around them.

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "calc_expression.hpp"
#include "math_lib/operations.hpp"

namespace {

constexpr std::string_view help_text =
    R"(calc computes one expression a line and writes its value, or "no result"
where the library gives none (1 / 0, "abc" + 1).
  numbers    12  1_000  2.5  .5  1.5e3  inf  nan
  as written 15e3 (15 * 10^3)  2_/9 (the square root of 9)  3log2(8) (3 * log2(8))
  text       "abc": every operation refuses it
  ans        the last line's result
  operators  from the tightest:  ( )   n!   a^b and n root a (right to left)
             -a   a*b a/b   a+b a-b   (left to right)
  functions  sin x, cos x in degrees; sin(x)^2 is the square of the sine, sin x^2 the sine of x^2
  commands   help, quit (or end the input)
)";

constexpr std::string_view usage = "usage: calc   (expressions on standard input, one a line; type help)";

// `line` without the white space around it, as it is read and quoted.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && calc::is_space(line.front())) line.remove_prefix(1);
    while (!line.empty() && calc::is_space(line.back())) line.remove_suffix(1);
    return line;
}

// The line as a complaint shows it: the library's quoting rules for text, without the quotes around
// it, so that no control character or invalid byte reaches the terminal raw.
std::string shown(std::string_view line) {
    const std::string quoted = math_lib::to_string(math_lib::Text{std::string(line)});
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const bool help =
            argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
        (help ? std::cout : std::cerr) << usage << '\n' << help_text;
        return help && std::cout.flush() ? 0 : 1;
    }
    // A prompt for a person at a terminal only: piped, the output holds nothing but results.
    const bool interactive = isatty(STDIN_FILENO) == 1;
    bool all_read = true;
    std::optional<calc::LastResult> last;
    std::string input;
    for (;;) {
        if (interactive) std::cout << "> " << std::flush;
        if (!std::getline(std::cin, input)) {
            if (interactive) std::cout << '\n';  // the shell's prompt after ^D on a line of its own
            break;
        }
        const std::string_view line = trimmed(input);
        if (line.empty()) continue;
        if (line == "quit") break;
        if (line == "help") {
            std::cout << help_text;
            continue;
        }
        std::optional<std::string> why;
        try {
            last = calc::LastResult{calc::evaluate(line, last ? &*last : nullptr)};
        } catch (const calc::Complaint& e) {
            why = e.what();
        } catch (const math_lib::notation_error& e) {  // a malformed notation, in the library's words
            why = e.what();
        }
        if (why) {
            all_read = false;
            // The results so far first, so that both streams sent to one file keep the lines' order.
            std::cout.flush();
            std::cerr << "calc: " << shown(line) << ": " << *why << '\n';
        } else {
            // An empty optional is the library's "no result": never an exception, so test before use.
            std::cout << (last->value ? math_lib::to_string(*last->value) : "no result") << '\n';
        }
    }
    // A result that could not be written (a full disk) shows in the exit status too.
    return std::cout.flush() && all_read ? 0 : 1;
}
