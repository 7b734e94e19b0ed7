#pragma once
// A format specification as the library reads it, in Python's mini-language:
//   [[fill]align][sign][z][#][0][width][grouping][.precision][type]
// read once, and checked against the kind of value it is for, so that a refusal names what
// Python would.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace math_lib::detail {

// Widths and precisions beyond this are refused, so that no specification makes the library
// write (and allocate) more than a few megabytes.
inline constexpr std::size_t max_format_width = 1'000'000;

// What a specification is applied to: names the value in messages, and gives the defaults (a text
// is aligned left and its type is 's'; every number is aligned right).
enum class FormatKind { whole, real, text, nat_exp, root, logarithm };

struct FormatSpec {
    std::string fill = " ";  // one character, UTF-8
    bool fill_given = false;
    char align = 0;  // '<', '>', '=', '^', or 0 for the kind's default
    char sign = 0;  // '+', '-', ' ', or 0
    bool no_negative_zero = false;  // 'z'
    bool alternate = false;  // '#'
    bool zero = false;  // '0' before the width
    std::size_t width = 0;
    char grouping = 0;  // ',', '_', or 0
    std::optional<std::size_t> precision;
    char32_t type = 0;  // the code point of the type, 0 for none
    // Whether only fill, an alignment other than '=' and width are given: what a record writes
    // in its notation.
    [[nodiscard]] bool only_room() const noexcept {
        return align != '=' && sign == 0 && !no_negative_zero && !alternate && !zero && grouping == 0 &&
               !precision && type == 0;
    }
};

// "a whole number", "a real", "a text", "a NatExp", "a Root", "a Logarithm".
[[nodiscard]] const char* kind_name(FormatKind kind) noexcept;

// Throws format_spec_error with `message`.
[[noreturn]] void refuse_format(const std::string& message);
// "Unknown format code 'q' for a real".
[[noreturn]] void refuse_format_code(char32_t type, FormatKind kind);

// The specification `spec` (UTF-8) read, or format_spec_error for one that is malformed: a fill
// without an alignment, a width or precision beyond max_format_width, a '.' without digits, two
// groupings, a grouping that the type does not take, more than one character left for the type.
[[nodiscard]] FormatSpec parse_format_spec(std::string_view spec, FormatKind kind);

}  // namespace math_lib::detail
