/*
 * Looks for the white space that bounds tokens: forward a character at a time, decoding only what
 * is beyond ASCII, or backward over ASCII white space alone.
 */
#include "token_end.hpp"

#include <string_view>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace stddev {

using math_lib::unicode::ascii_white_space;

TokenEnd find_token_end(const char* p, const char* end, bool final) noexcept {
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (ascii_white_space[c]) return {TokenEnd::found, p};
            ++p;
            continue;
        }
        // Even a whole two-byte character is put off when fewer than four bytes remain; `p` stays
        // on its first byte, so a later search can resume there.
        if (!final && end - p < longest_character) return {TokenEnd::incomplete, p};
        const math_lib::unicode::Utf8Decoded d =
            math_lib::unicode::decode_utf8(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
        if (d.length == 0) return {TokenEnd::undecodable, p};
        if (math_lib::unicode::is_white_space(d.code_point)) return {TokenEnd::found, p};
        p += d.length;
    }
    // An empty range also comes here.
    return {final ? TokenEnd::found : TokenEnd::incomplete, end};
}

const char* last_ascii_white_space(const char* from, const char* end) noexcept {
    // The decrement comes before the read, so `*end` is never touched: in "1 23" the result is
    // `from + 1`.
    for (const char* q = end; q > from;)
        if (ascii_white_space[static_cast<unsigned char>(*--q)]) return q;
    return from;
}

}  // namespace stddev
