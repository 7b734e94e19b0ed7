#pragma once
// One line of calc's input read as an expression, or as "name = expression", and computed through
// the library, step by step.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "math_lib/operations.hpp"

namespace calc {

// Why a line is not an expression calc can compute: its what() is the whole explanation, with the
// column where the trouble starts ("unknown word 'tw0' at column 5"), counted in the characters of
// the line as a complaint shows it. A malformed notation is reported with the library's own
// notation_error message. at() is the byte of the line where the trouble starts, npos for none.
class Complaint : public std::runtime_error {
public:
    Complaint(const std::string& what, std::size_t at) : std::runtime_error(what), at_(at) {}
    [[nodiscard]] std::size_t at() const noexcept { return at_; }

private:
    std::size_t at_;
};

// A result: a value, or the library's no result and why.
struct Result {
    std::optional<math_lib::Value> value;
    std::optional<math_lib::NoResult> why;  // set exactly when there is no value
};

// What the lines so far left: the last result, for "ans", and the values given names.
struct Memory {
    std::optional<Result> ans;  // none before the first result
    std::map<std::string, math_lib::Value, std::less<>> variables;
};

// A line computed: its result, and the name it assigns to (empty for an expression).
struct LineResult {
    Result result;
    std::string name;
};

// The result of `line` (without the white space around it): 1 / 0 and "abc" + 1 have none, and
// say why. Throws Complaint. Nests at most max_nesting levels, so that no line can exhaust the
// stack.
[[nodiscard]] LineResult evaluate(std::string_view line, const Memory& memory);

// Keeps what `line` leaves: an expression's result becomes ans; an assignment with a value names
// it and leaves ans as it was.
void remember(Memory& memory, LineResult line);

inline constexpr int max_nesting = 256;

}  // namespace calc
