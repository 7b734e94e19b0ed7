#include "input.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "math_lib/detail/unicode.hpp"
#include "number_syntax.hpp"
#include "math_lib/detail/utf8.hpp"

namespace stddev {

namespace {

constexpr std::array<bool, 128> ascii_white_space = [] {
    std::array<bool, 128> t{};
    for (int c = 0x09; c <= 0x0D; ++c) t[c] = true;
    for (int c = 0x1C; c <= 0x1F; ++c) t[c] = true;
    t[0x20] = true;
    return t;
}();

}  // namespace

InputBytes::~InputBytes() {
    if (mapped_ != 0)
        munmap(data_, mapped_);
    else
        std::free(data_);
}

bool InputBytes::read_all(int fd, std::string& error) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const off_t offset = S_ISREG(st.st_mode) ? lseek(fd, 0, SEEK_CUR) : -1;
    if (S_ISREG(st.st_mode) && offset >= 0 && st.st_size > offset) {
        // A regular file: map it instead of copying it. The mapping starts at a page boundary.
        const std::size_t length = static_cast<std::size_t>(st.st_size);
        void* p = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
            madvise(p, length, MADV_SEQUENTIAL);
            data_ = static_cast<char*>(p) + offset;
            size_ = length - static_cast<std::size_t>(offset);
            mapped_ = length;
            return true;
        }
    }
    std::size_t capacity = 1 << 20;
    data_ = static_cast<char*>(std::malloc(capacity));
    if (data_ == nullptr) {
        error = std::strerror(ENOMEM);
        return false;
    }
    for (;;) {
        if (size_ == capacity) {
            capacity *= 2;
            char* grown = static_cast<char*>(std::realloc(data_, capacity));
            if (grown == nullptr) {
                error = std::strerror(ENOMEM);
                return false;
            }
            data_ = grown;
        }
        const ssize_t got = read(fd, data_ + size_, capacity - size_);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        size_ += static_cast<std::size_t>(got);
    }
}

ScanOutcome scan_numbers(std::string_view text, std::vector<double>& numbers) {
    ScanOutcome outcome;
    std::string scratch;
    const std::size_t n = text.size();
    std::size_t pos = 0;
    const auto fail_utf8 = [&](std::size_t at) {
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = at;
        return outcome;
    };
    while (pos < n) {
        // White space before a token.
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            if (ascii_white_space[b]) {
                ++pos;
                continue;
            }
        } else {
            const math_lib::detail::Utf8Decoded d = math_lib::detail::decode_utf8(text, pos);
            if (d.length == 0) return fail_utf8(pos);
            if (math_lib::detail::is_white_space(d.code_point)) {
                pos += d.length;
                continue;
            }
        }
        // The token runs to the next white space.
        const std::size_t start = pos;
        while (pos < n) {
            const unsigned char c = static_cast<unsigned char>(text[pos]);
            if (c < 0x80) {
                if (ascii_white_space[c]) break;
                ++pos;
                continue;
            }
            const math_lib::detail::Utf8Decoded d = math_lib::detail::decode_utf8(text, pos);
            if (d.length == 0) return fail_utf8(pos);
            if (math_lib::detail::is_white_space(d.code_point)) break;
            pos += d.length;
        }
        const std::string_view token = text.substr(start, pos - start);
        const std::optional<double> x = parse_number(token, scratch);
        if (!x) {
            const std::size_t bad = math_lib::detail::first_invalid_utf8(text.substr(pos));
            if (bad != std::string_view::npos) return fail_utf8(pos + bad);
            outcome.status = ScanOutcome::Status::invalid_number;
            outcome.invalid_token = token;
            return outcome;
        }
        numbers.push_back(*x);
    }
    return outcome;
}

}  // namespace stddev
