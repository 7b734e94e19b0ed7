#include "input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"

namespace stddev {

namespace {

// The step by which the input from a pipe and the list of numbers grow. Growing copies nothing, so
// a small step costs only a system call, and the room beyond what is used stays under it.
constexpr std::size_t growth_step = std::size_t{16} << 20;

// Every this many bytes the scan gives the bytes behind it back to the system and makes room for
// every number the next step can hold (one per two bytes), so that it writes numbers unchecked.
constexpr std::size_t checkpoint_step = std::size_t{2} << 20;

}  // namespace

bool NumberList::make_room(std::size_t more) noexcept {
    const std::size_t needed = (count + more) * sizeof(double);
    if (needed <= storage_.capacity()) return true;
    return storage_.reserve(std::max(needed, storage_.capacity() + growth_step));
}

bool InputBytes::read_all(int fd, std::string& error) {
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (regular && file_.map(fd, static_cast<std::size_t>(st.st_size), padding)) {
        data_ = file_.data();
        size_ = file_.size();
        return true;
    }
    // A regular file that cannot be mapped still tells its size: one read then fills one buffer,
    // and the byte beyond lets that read see the end without growing. Huge pages keep both the
    // first write and the later scan cheap.
    const std::size_t first_room = regular ? static_cast<std::size_t>(st.st_size) + 1 : growth_step;
    // From a pipe, a larger pipe buffer means fewer wake-ups (refused quietly where not allowed).
    if (S_ISFIFO(st.st_mode)) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    std::size_t size = 0;
    for (;;) {
        if (size == buffer_.capacity() && !buffer_.reserve(size == 0 ? first_room : size + growth_step)) {
            error = std::strerror(ENOMEM);
            return false;
        }
        const ssize_t got = read(fd, buffer_.data() + size, buffer_.capacity() - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Left non-blocking by whoever started the process: wait for the data instead.
                pollfd ready{fd, POLLIN, 0};
                if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            }
            error = std::strerror(errno);
            return false;
        }
        size += static_cast<std::size_t>(got);
    }
    if (!end_with_padding(size)) {
        error = std::strerror(ENOMEM);
        return false;
    }
    buffer_.shrink_to(size + padding);  // the room left over from the last step
    return true;
}

bool InputBytes::assign(std::string_view text) noexcept {
    // The bytes and their padding end where the buffer's last page starts, and that page is made
    // unreadable: a scan that reads beyond the padding faults at once, in every test and fuzz run.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t used = text.size() + padding;
    if (!buffer_.reserve(used + page)) return false;
    char* const guard = buffer_.data() + buffer_.capacity() - page;
    if (mprotect(guard, page, PROT_NONE) != 0) return false;
    char* const at = guard - used;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    std::memset(at + text.size(), ' ', padding);
    data_ = at;
    size_ = text.size();
    return true;
}

bool InputBytes::end_with_padding(std::size_t size) noexcept {
    if (!buffer_.reserve(size + padding)) return false;
    std::memset(buffer_.data() + size, ' ', padding);
    data_ = buffer_.data();
    size_ = size;
    return true;
}

// Not inlined: in the link-time optimised program, folded into main, the loop costs a few more
// instructions per number (callgrind).
[[gnu::noinline]] ScanOutcome scan_numbers(InputBytes& input, NumberList& numbers) {
    const std::string_view text = input.bytes();
    ScanOutcome outcome;
    std::string scratch;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    numbers.count = 0;
    double* out = numbers.data();
    const auto offset = [&](const char* at) { return static_cast<std::size_t>(at - begin); };
    const auto invalid_utf8_at = [&](const char* at) {
        numbers.count = static_cast<std::size_t>(out - numbers.data());
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = offset(at);
        return outcome;
    };
    const char* next_checkpoint = begin;
    while (p < end) {
        if (p >= next_checkpoint) {
            input.release_before(p);
            numbers.count = static_cast<std::size_t>(out - numbers.data());
            if (!numbers.make_room(checkpoint_step / 2 + 1)) {
                outcome.status = ScanOutcome::Status::out_of_memory;
                return outcome;
            }
            out = numbers.data() + numbers.count;
            next_checkpoint = p + checkpoint_step;
        }
        const unsigned char b = static_cast<unsigned char>(*p);
        if (plain::ascii_white_space[b]) {
            ++p;
            continue;
        }
        if (b < 0x80) {
            // The usual token: a plain numeral, ended by white space that need not be looked at
            // again.
            const char* const after = read_plain_numeral(p, *out);
            if (after != nullptr) {
                ++out;
                p = after + 1;
                continue;
            }
        } else {
            const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, offset(p));
            if (d.length == 0) return invalid_utf8_at(p);
            if (math_lib::unicode::is_white_space(d.code_point)) {
                p += d.length;
                continue;
            }
        }
        // Any other token: find where it ends, decoding UTF-8 on the way.
        const char* start = p;
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                if (plain::ascii_white_space[c]) break;
                ++p;
                continue;
            }
            const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, offset(p));
            if (d.length == 0) return invalid_utf8_at(p);
            if (math_lib::unicode::is_white_space(d.code_point)) break;
            p += d.length;
        }
        const std::string_view token(start, static_cast<std::size_t>(p - start));
        const std::optional<double> x = parse_number(token, scratch);
        if (!x) {
            const std::size_t bad = math_lib::unicode::first_invalid_utf8(text.substr(offset(p)));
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
