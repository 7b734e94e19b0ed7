#pragma once
// How a text is shown inside a message, as one string (math_lib/unicode/quote.hpp has the rules).

#include <string>
#include <string_view>

namespace math_lib::detail {

// The quoted form of `text`: "abc" becomes 'abc', "it's" becomes "it's" in double quotes.
[[nodiscard]] std::string quoted_form(std::string_view text);

}  // namespace math_lib::detail
