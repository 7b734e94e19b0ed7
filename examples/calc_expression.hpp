#pragma once
// One line of calc's input read as an expression and computed through the library, step by step.

#include <optional>
#include <stdexcept>
#include <string_view>

#include "math_lib/operations.hpp"

namespace calc {

// White space between tokens and around a line: space, tab, CR, FF, VT.
[[nodiscard]] constexpr bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Why a line is not an expression calc can compute: its what() is the whole explanation, with the
// column where the trouble starts ("unknown word 'tw0' at column 5"). A malformed notation is
// reported with the library's own notation_error message.
class Complaint : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result of an earlier line, for "ans": a value, or the library's no result.
struct LastResult {
    std::optional<math_lib::Value> value;
};

// The value of `line` (without the white space around it), or no result where an operation gives
// none: 1 / 0, "abc" + 1. `last` is the result "ans" stands for, null before the first one.
// Columns count characters from 1 at the start of `line`. Throws Complaint.
[[nodiscard]] std::optional<math_lib::Value> evaluate(std::string_view line, const LastResult* last);

}  // namespace calc
