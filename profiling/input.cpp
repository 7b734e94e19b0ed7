#include "input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "math_lib/detail/unicode.hpp"
#include "math_lib/detail/utf8.hpp"
#include "number_syntax.hpp"

namespace stddev {

namespace {

constexpr std::array<bool, 256> ascii_white_space = [] {
    std::array<bool, 256> t{};
    for (int c = 0x09; c <= 0x0D; ++c) t[c] = true;
    for (int c = 0x1C; c <= 0x1F; ++c) t[c] = true;
    t[0x20] = true;
    return t;
}();

// Powers of ten that are exact reals.
constexpr std::array<double, 23> exact_powers_of_ten = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t exact_mantissa_limit = std::uint64_t{1} << 53;

// Accumulates the digits at q into mantissa (only the first 19 digits fit; the count tells).
inline const char* take_digits(const char* q, const char* end, std::uint64_t& mantissa) noexcept {
    while (q < end) {
        const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (digit > 9) break;
        mantissa = mantissa * 10 + digit;
        ++q;
    }
    return q;
}

// Reads a plain ASCII numeral "[sign]digits[.digits]" that ends at white space or at the end of the
// text, the shape of nearly every input token. Gives false, leaving `p` alone, for anything else;
// the full number syntax then decides the token.
inline bool read_plain_numeral(const char*& p, const char* end, double& value) noexcept {
    const char* q = p;
    bool negative = false;
    if (*q == '-' || *q == '+') negative = *q++ == '-';
    const char* const numeral = q;
    std::uint64_t mantissa = 0;
    q = take_digits(q, end, mantissa);
    std::size_t digits = static_cast<std::size_t>(q - numeral);
    std::size_t fraction_digits = 0;
    if (q < end && *q == '.') {
        const char* fraction = ++q;
        q = take_digits(q, end, mantissa);
        fraction_digits = static_cast<std::size_t>(q - fraction);
        digits += fraction_digits;
    }
    if (digits == 0 || (q < end && !ascii_white_space[static_cast<unsigned char>(*q)])) return false;
    // 19 digits always fit in 64 bits; past that the mantissa has wrapped and is not used.
    if (digits <= 19 && mantissa <= exact_mantissa_limit && fraction_digits < exact_powers_of_ten.size()) {
        // Both operands are exact, so the one division rounds correctly.
        value = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
    } else {
        std::from_chars(numeral, q, value);  // always in range: no exponent
    }
    if (negative) value = -value;
    p = q;
    return true;
}

}  // namespace

bool InputBytes::read_all(int fd, std::string& error) {
    // A regular file tells its size: one read then fills one buffer. Huge pages keep both the first
    // write and the later scan cheap; a mapped file costs more in page-table misses while scanning.
    struct stat st {};
    std::size_t expected = std::size_t{64} << 20;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) expected = static_cast<std::size_t>(st.st_size) + 1;
    // From a pipe, a larger pipe buffer means fewer wake-ups (refused quietly where not allowed).
    if (S_ISFIFO(st.st_mode)) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    std::size_t size = 0;
    for (;;) {
        if (size == buffer_.capacity() && !buffer_.reserve(size == 0 ? expected : 2 * size)) {
            error = std::strerror(ENOMEM);
            return false;
        }
        const ssize_t got = read(fd, buffer_.data() + size, buffer_.capacity() - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        size += static_cast<std::size_t>(got);
    }
    size_ = size;
    return true;
}

ScanOutcome scan_numbers(std::string_view text, NumberList& numbers) {
    ScanOutcome outcome;
    std::string scratch;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    double* out = numbers.data();
    const auto offset = [&](const char* at) { return static_cast<std::size_t>(at - begin); };
    const auto invalid_utf8_at = [&](const char* at) {
        numbers.count = static_cast<std::size_t>(out - numbers.data());
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = offset(at);
        return outcome;
    };
    while (p < end) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (ascii_white_space[b]) {
            ++p;
            continue;
        }
        if (b < 0x80) {
            if (read_plain_numeral(p, end, *out)) {
                ++out;
                continue;
            }
        } else {
            const math_lib::detail::Utf8Decoded d = math_lib::detail::decode_utf8(text, offset(p));
            if (d.length == 0) return invalid_utf8_at(p);
            if (math_lib::detail::is_white_space(d.code_point)) {
                p += d.length;
                continue;
            }
        }
        // Any other token: find where it ends, decoding UTF-8 on the way.
        const char* start = p;
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                if (ascii_white_space[c]) break;
                ++p;
                continue;
            }
            const math_lib::detail::Utf8Decoded d = math_lib::detail::decode_utf8(text, offset(p));
            if (d.length == 0) return invalid_utf8_at(p);
            if (math_lib::detail::is_white_space(d.code_point)) break;
            p += d.length;
        }
        const std::string_view token(start, static_cast<std::size_t>(p - start));
        const std::optional<double> x = parse_number(token, scratch);
        if (!x) {
            const std::size_t bad = math_lib::detail::first_invalid_utf8(text.substr(offset(p)));
            if (bad != std::string_view::npos) return invalid_utf8_at(p + bad);
            numbers.count = static_cast<std::size_t>(out - numbers.data());
            outcome.status = ScanOutcome::Status::invalid_number;
            outcome.invalid_token = token;
            return outcome;
        }
        *out++ = *x;
    }
    numbers.count = static_cast<std::size_t>(out - numbers.data());
    return outcome;
}

}  // namespace stddev
