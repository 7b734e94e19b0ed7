#pragma once
// A result shown in the form a line asks for: "expression : spec", the spec in the library's
// format specification ("ans : ,.2f", "255 : #x", "1/3 : .5").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc_expression.hpp"

namespace calc {

struct FormattedLine {
    std::string_view expression;  // the line before the ':', or all of it
    std::optional<std::string_view> spec;  // what follows the ':' and one space after it
    std::size_t spec_at = 0;  // the byte of the line where the spec starts
};

// The line split at its first ':' outside a text in double quotes.
[[nodiscard]] FormattedLine split_format(std::string_view line);

// The result as calc writes it: its value under the spec (to_string without one), or "no
// result: why". Throws Complaint for a spec that the value's kind does not take, with the
// library's reason.
[[nodiscard]] std::string shown_result(const Result& result, std::string_view line,
                                       const FormattedLine& form);

}  // namespace calc
