// calc: a line calculator, and a short tour of math_lib. Each line of standard input is one
// expression and gives one line of output:
//
//   a OP b   OP one of + - * / ^ root        15e3 + 2e1    gives 1502e1
//   n!       the factorial of n              20!           gives 2432902008176640000
//   sin a    and cos a, angles in degrees    sin 30        gives 0.49999999999999994
//
// An operand is a whole number (-12), a real (2.5, inf) or a number kept as written: a Root (2_/9,
// the square root of 9), a Logarithm (3log2(8)) or a NatExp (15e3). Anything else is text.
// A line gives the result, or "no result" where the operation gives none (1 / 0, abc + 1), on
// standard output. A line that cannot be read, not an expression (2+3) or with a malformed notation
// (1.5e3), gets one line on standard error instead, "calc: LINE: why", and the exit status is 1.

#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "math_lib/operations.hpp"

namespace {

using math_lib::Value;

// An operand as the library's Value. The plain numbers are tried first, so that "2.5" is a real
// and "12" a whole number, not a notation. A reader throws notation_error for a malformed notation.
Value read_operand(std::string_view word) {
    // Whole numbers are exact at any size: "20" stays the whole 20, never the real 20.0.
    if (std::optional<math_lib::Whole> whole = math_lib::Whole::from_decimal(word)) return std::move(*whole);
    // The fixed format takes no exponent, so "1.5e3" is left to the NatExp reader, which refuses it.
    double real = 0;
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, real, std::chars_format::fixed);
    if (error == std::errc{} && stop == end) return real;
    if (word.find("_/") != std::string_view::npos) return math_lib::read_root_from_text(word);
    if (word.find("log") != std::string_view::npos) return math_lib::read_logarithm_from_text(word);
    if (word.find_first_of("eE") != std::string_view::npos) return math_lib::read_nat_exp_from_txt(word);
    // Text is a Value too: the operations refuse it with no result, as any operand they do not take.
    return math_lib::Text{std::string(word)};
}

// An operator's word on the line and the library's operation.
template <class Operation>
struct Operator {
    std::string_view name;
    Operation apply;
};
using Binary = Operator<std::optional<Value> (*)(const Value&, const Value&)>;
using Unary = Operator<std::optional<Value> (*)(const Value&)>;

constexpr Binary binary_operators[] = {
    {"+", math_lib::summ},  // 2 + 3 is the whole 5, 2 + 3.0 the real 5.0
    {"-", math_lib::difference},  // 2e1 - 15e3 is -1498e1: NatExps stay exact
    {"*", math_lib::multiply},  // 3 * 2e5 is 6e5, but 2e5 * 3 the real 600000.0
    {"/", math_lib::divide},  // always a real for Numbers: 6 / 3 is 2.0
    {"^", math_lib::power},  // a real for a Number base: 2 ^ 10 is 1024.0
    {"root", math_lib::root},  // a root b is the b-th root of a: 9 root 2 is 3.0
};

// Qualified on purpose: with <cmath> in reach, a bare sin could be the C library's, in radians.
constexpr Unary unary_operators[] = {{"sin", math_lib::sin}, {"cos", math_lib::cos}};

// The entry of `table` named `word`, or none.
template <class Entry, std::size_t size>
const Entry* find_operator(const Entry (&table)[size], std::string_view word) {
    for (const Entry& op : table) {
        if (op.name == word) return &op;
    }
    return nullptr;
}

// What one line of input gives: a result, or why the line could not be read.
struct Answer {
    std::string text;
    bool unread = false;
};

// The answer to one line of input; none for a blank line.
std::optional<Answer> evaluate(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return std::nullopt;

    std::optional<Value> result;
    try {
        const Unary* unary = words.size() == 2 ? find_operator(unary_operators, words[0]) : nullptr;
        const Binary* binary = words.size() == 3 ? find_operator(binary_operators, words[1]) : nullptr;
        if (words.size() == 1 && words[0].size() > 1 && words[0].ends_with('!')) {
            const std::string_view operand(words[0].data(), words[0].size() - 1);
            result = math_lib::factorial(read_operand(operand));
        } else if (unary != nullptr) {
            result = unary->apply(read_operand(words[1]));
        } else if (binary != nullptr) {
            // One operand after the other, so that of two malformed ones the left one is reported.
            const Value left = read_operand(words[0]);
            const Value right = read_operand(words[2]);
            result = binary->apply(left, right);
        } else {
            return Answer{"expected: a OP b, n!, sin a or cos a", true};
        }
    } catch (const math_lib::notation_error& e) {
        return Answer{e.what(), true};
    }
    // An empty optional is the library's "no result": never an exception, so test before use.
    return Answer{result ? math_lib::to_string(*result) : "no result"};
}

// `line` without the white space around it, as a complaint quotes it.
std::string_view trimmed(std::string_view line) {
    const std::string_view space = " \t\r\f\v";
    const std::size_t first = line.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

}  // namespace

int main() {
    // A prompt for a person at a terminal only: piped, the output holds nothing but results.
    const bool interactive = isatty(STDIN_FILENO) == 1;
    bool all_read = true;
    for (std::string line;;) {
        if (interactive) std::cout << "> " << std::flush;
        if (!std::getline(std::cin, line)) break;
        const std::optional<Answer> answer = evaluate(line);
        if (!answer) continue;
        if (answer->unread) {
            all_read = false;
            // The results so far first, so that both streams sent to one file keep the lines' order.
            std::cout.flush();
            std::cerr << "calc: " << trimmed(line) << ": " << answer->text << '\n';
        } else {
            std::cout << answer->text << '\n';
        }
    }
    if (interactive) std::cout << '\n';  // the shell's prompt after ^D on a line of its own
    // A result that could not be written (a full disk) shows in the exit status too.
    return std::cout.flush() && all_read ? 0 : 1;
}
