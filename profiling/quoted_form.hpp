#pragma once
// How a refused token is shown in a message.

#include <string>
#include <string_view>

namespace stddev {

// The token (valid UTF-8) in single quotes, or in double quotes when it holds a single quote and no
// double quote. A backslash doubles; inside single quotes a single quote gets a backslash;
// characters that are not printable become \xhh, \uhhhh or \Uhhhhhhhh.
std::string quoted_form(std::string_view token);

}  // namespace stddev
