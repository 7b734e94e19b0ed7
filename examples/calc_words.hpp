#pragma once
// calc's words, in one table: each word, what it does, and its line in the help.

#include <span>
#include <string>
#include <string_view>

#include "math_lib/operations.hpp"

namespace calc {

// What a word does in an expression, or on a line of its own.
enum class Role {
    last_result,  // the last line's result
    constant,  // a real ("inf" and "nan" the library's operand reader takes first, alike)
    function,  // an operation of one operand, written before it with or without parentheses
    function_of_two,  // an operation of two operands, written before them in parentheses: gcd(a, b)
    infix,  // an operation of two operands, written between them
    command,  // a line of its own
};

enum class Command { none, help, quit };

struct Word {
    std::string_view name;
    Role role;
    std::string_view usage;  // how it is written, in the help
    std::string_view help;  // what it does, in the help
    double constant = 0.0;  // the constant's value
    math_lib::Operation operation = math_lib::Operation::summ;  // of a function or infix word
    bool square_root = false;  // a function that is the root of degree 2
    Command command = Command::none;
};

// Every word, in the order of the help.
[[nodiscard]] std::span<const Word> words() noexcept;

// The word named `name`, or null.
[[nodiscard]] const Word* find_word(std::string_view name) noexcept;

// The help: how to write a line, then each word with its line.
[[nodiscard]] std::string help_text();

}  // namespace calc
