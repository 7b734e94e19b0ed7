#include "scan_window.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "math_lib/unicode/utf8.hpp"

namespace stddev {

namespace {

// The longest UTF-8 character: fewer bytes than this at the end of a read may be a character cut
// by it, decided only with the bytes that follow.
constexpr std::size_t longest_character = 4;

}  // namespace

Input::~Input() { std::free(data_); }

std::ptrdiff_t Window::read_some(char* into, std::size_t room) noexcept {
    const std::ptrdiff_t got = in_.source_.read_some(into, room);
    if (got < 0) read_error_ = errno;
    return got;
}

Window::Fill Window::fill() noexcept {
    if (in_.capacity_ < held_ + in_.window_ + padding) {
        const std::size_t keep = held_ - next_;
        if (next_ != 0) {
            std::memmove(in_.data_, in_.data_ + next_, keep);
            base_ += next_;
            checked_ -= next_;
            held_ = keep;
            next_ = 0;
        }
        if (in_.capacity_ < held_ + in_.window_ + padding) {
            const std::size_t capacity = keep + std::max(keep, in_.window_) + padding;
            char* const grown = static_cast<char*>(std::realloc(in_.data_, capacity));
            if (grown == nullptr) return Fill::out_of_memory;
            in_.data_ = grown;
            in_.capacity_ = capacity;
        }
    }
    const std::ptrdiff_t got = read_some(in_.data_ + held_, in_.capacity_ - padding - held_);
    if (got < 0) return Fill::read_failed;
    final_ = got == 0;
    held_ += static_cast<std::size_t>(got);
    std::memset(in_.data_ + held_, ' ', padding);
    return Fill::read;
}

Window::Rest Window::read_rest(const char* from, bool look_for_undecodable) {
    Rest rest;
    std::array<char, std::size_t{1} << 16> spare;
    // The bytes held first, then a read at a time; a character cut by a read is carried over to
    // the next, ahead of the bytes it reads.
    const char* bytes = from;
    std::size_t size = static_cast<std::size_t>(end() - from);
    std::uint64_t at = offset_of(from);  // the input offset of bytes[0]
    for (;;) {
        std::size_t cut = 0;
        if (look_for_undecodable) {
            std::size_t good = math_lib::unicode::first_invalid_utf8(std::string_view(bytes, size));
            if (good == std::string_view::npos) good = size;
            cut = size - good;
            if (cut != 0 && (final_ || cut >= longest_character)) {
                rest.undecodable = at + good;
                look_for_undecodable = false;
                cut = 0;
            } else {
                at += good;
            }
        }
        if (final_) return rest;
        std::memmove(spare.data(), bytes + size - cut, cut);
        const std::ptrdiff_t got = read_some(spare.data() + cut, spare.size() - cut);
        if (got < 0) {
            rest.read_failed = true;
            return rest;
        }
        final_ = got == 0;
        bytes = spare.data();
        size = cut + static_cast<std::size_t>(got);
    }
}

}  // namespace stddev
