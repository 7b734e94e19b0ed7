#pragma once
// How a text is shown inside a message: quoted, with nothing raw that a terminal would act on.

#include <string>
#include <string_view>

namespace math_lib::detail {

// The text in single quotes, or in double quotes when it holds a single quote and no double quote.
// A backslash doubles; inside single quotes a single quote gets a backslash; characters that are
// not printable become \xhh, \uhhhh or \Uhhhhhhhh. A byte that does not begin valid UTF-8 becomes
// \xhh as well, so that nothing undecodable reaches the message.
std::string quoted_form(std::string_view text);

}  // namespace math_lib::detail
