#include "math_lib/detail/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace math_lib::detail {

std::size_t first_invalid_utf8(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size()) {
        // Skip ASCII eight bytes at a time: most input is plain ASCII.
        while (i + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= s.size()) break;
        const Utf8Decoded d = decode_utf8(s, i);
        if (d.length == 0) return i;
        i += d.length;
    }
    return std::string_view::npos;
}

}  // namespace math_lib::detail
