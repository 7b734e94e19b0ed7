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

// The end of an ASCII token: the first byte that is a control character, a space or not ASCII.
// Eight bytes at a time, since tokens of seventeen digits are common.
inline const char* ascii_token_end(const char* q, const char* end) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101, high = 0x8080808080808080;
    while (end - q >= 8) {
        std::uint64_t w;
        std::memcpy(&w, q, 8);
        // Bytes below 0x21 (the lowest one flagged is exact) or from 0x80 up.
        const std::uint64_t stop = ((w - 0x21 * ones) & ~w & high) | (w & high);
        if (stop != 0) return q + __builtin_ctzll(stop) / 8;
        q += 8;
    }
    while (q < end && static_cast<unsigned char>(*q) > 0x20 && static_cast<unsigned char>(*q) < 0x80) ++q;
    return q;
}

// Reads an ASCII numeral that ends at white space or at the end of the text, the shape of nearly
// every input token: an optional sign, then digits with at most one point and an optional
// exponent, nothing else. Gives false, leaving `p` alone, for anything else; the full number
// syntax then decides the token.
inline bool read_plain_numeral(const char*& p, const char* end, double& value) noexcept {
    const char* const token_end = ascii_token_end(p, end);
    if (token_end < end && !ascii_white_space[static_cast<unsigned char>(*token_end)]) return false;
    const char* numeral = p;
    bool negative = false;
    if (*numeral == '-' || *numeral == '+') negative = *numeral++ == '-';
    if (numeral == token_end) return false;
    // Up to 15 digits fit a real exactly: one correctly rounded division by an exact power of ten.
    if (token_end - numeral <= 16) {
        std::uint64_t mantissa = 0;
        const char* q = numeral;
        std::size_t fraction_digits = 0;
        bool seen_point = false;
        for (; q < token_end; ++q) {
            const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
            if (digit <= 9) {
                mantissa = mantissa * 10 + digit;
                fraction_digits += seen_point;
            } else if (*q == '.' && !seen_point) {
                seen_point = true;
            } else {
                break;
            }
        }
        if (q == token_end && q - numeral > seen_point && mantissa <= exact_mantissa_limit) {
            value = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
            if (negative) value = -value;
            p = token_end;
            return true;
        }
    }
    // from_chars takes exactly the numerals that start with a digit or a point (with an exponent or
    // not); out of range it leaves the value unset, and the full syntax decides.
    if (static_cast<unsigned>(*numeral - '0') > 9 && *numeral != '.') return false;
    const auto [ptr, ec] = std::from_chars(numeral, token_end, value);
    if (ec != std::errc() || ptr != token_end) return false;
    if (negative) value = -value;
    p = token_end;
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

ScanOutcome scan_numbers(std::string_view text, NumberList& numbers, InputBytes* source) {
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
    constexpr std::ptrdiff_t release_step = std::ptrdiff_t{8} << 20;
    const char* next_release = source ? begin + release_step : end;
    while (p < end) {
        if (p >= next_release) {
            source->release_before(p);
            next_release = p + release_step;
        }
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
