#include "math_lib/detail/quote.hpp"

#include "math_lib/unicode/quote.hpp"

namespace math_lib::detail {

std::string quoted_form(std::string_view text) {
    // Measured first, so that the form is built in one allocation of its exact size (a long text
    // can take four times its length).
    std::size_t size = 0;
    unicode::write_quoted(text, [&](std::string_view piece) { size += piece.size(); });
    std::string out;
    out.reserve(size);
    unicode::write_quoted(text, [&](std::string_view piece) { out.append(piece); });
    return out;
}

}  // namespace math_lib::detail
