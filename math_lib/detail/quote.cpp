#include "math_lib/detail/quote.hpp"

#include "math_lib/unicode/quote.hpp"

namespace math_lib::detail {

namespace {

std::string quoted(std::string_view text, unicode::UndecodableByte undecodable) {
    // Measured first, so that the form is built in one allocation of its exact size (a long text
    // can take six times its length).
    std::size_t size = 0;
    unicode::write_quoted(
        text, [&](std::string_view piece) { size += piece.size(); }, undecodable);
    std::string out;
    out.reserve(size);
    unicode::write_quoted(
        text, [&](std::string_view piece) { out.append(piece); }, undecodable);
    return out;
}

}  // namespace

std::string quoted_form(std::string_view text) { return quoted(text, unicode::UndecodableByte::hex); }

std::string quoted_text(std::string_view text) { return quoted(text, unicode::UndecodableByte::surrogate); }

}  // namespace math_lib::detail
