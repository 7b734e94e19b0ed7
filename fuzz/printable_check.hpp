#pragma once
// A message or quoted form shown to a person: valid UTF-8, every character printable.

#include <cstddef>
#include <string_view>

#include "fuzz_check.hpp"
#include "math_lib/unicode/printable.hpp"
#include "math_lib/unicode/utf8.hpp"

inline void check_printable(std::string_view text) {
    FUZZ_CHECK(math_lib::unicode::first_invalid_utf8(text) == std::string_view::npos);
    for (std::size_t i = 0; i < text.size();) {
        const auto d = math_lib::unicode::decode_utf8(text, i);
        FUZZ_CHECK(math_lib::unicode::is_printable(d.code_point));
        i += d.length;
    }
}
