#pragma once
// Where a token ends, looked for a character at a time: for the tokens the fast paths leave, and
// for the end of the tokens that a read has cut.

#include <cstddef>

namespace stddev {

// The longest UTF-8 character: fewer bytes than this at the end of a window may be a character cut
// by the read, decided only with the bytes that follow.
inline constexpr std::ptrdiff_t longest_character = 4;

// Where a token that starts at `p` ends: at white space (`found`), at the end of the window before
// the input's end (`incomplete`: every character up to `at` is decoded and none is white space),
// or at an undecodable byte.
struct TokenEnd {
    enum Kind { found, incomplete, undecodable } kind;
    const char* at;
};

TokenEnd find_token_end(const char* p, const char* end, bool final) noexcept;

// The last ASCII white space in [from, end), or `from` when there is none: every token that starts
// before it ends at or before it, so the fast path may read past such a token's end.
const char* last_ascii_white_space(const char* from, const char* end) noexcept;

}  // namespace stddev
