#include "math_lib/characters.hpp"

#include "math_lib/detail/quote.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib {

// The library's own readers inline these; a program calls them here, so that it reads as they do.

Utf8Character decode_utf8(std::string_view text, std::size_t pos) noexcept {
    const unicode::Utf8Decoded d = unicode::decode_utf8(text, pos);
    return {d.code_point, d.length};
}

bool is_white_space(char32_t code_point) noexcept { return unicode::is_white_space(code_point); }

bool is_printable(char32_t code_point) noexcept { return unicode::is_printable(code_point); }

std::string quoted(std::string_view text) { return detail::quoted_form(text); }

}  // namespace math_lib
