#pragma once
// How a text is shown inside a message, and a Text as a value, as one string (math_lib/unicode/quote.hpp has
// the rules).

#include <string>
#include <string_view>

namespace math_lib::detail {

// The quoted form of `text`: "abc" becomes 'abc', "it's" becomes "it's" in double quotes.
[[nodiscard]] std::string quoted_form(std::string_view text);

// The quoted form of a Text as to_string writes it, which from_string reads back to the same bytes:
// as quoted_form, but a byte that is not UTF-8, 0xhh, as the lone surrogate \udchh.
[[nodiscard]] std::string quoted_text(std::string_view text);

}  // namespace math_lib::detail
