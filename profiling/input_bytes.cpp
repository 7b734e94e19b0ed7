#include "input_bytes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stddev {

namespace {

// Input from a pipe first gets a small room, which a short input never leaves; beyond it the input
// is taken to be long and grows by this step, in huge pages. Growing copies nothing, so a step
// costs only a system call, and the room beyond what is used stays under it.
constexpr std::size_t growth_step = std::size_t{16} << 20;
constexpr std::size_t first_room = std::size_t{64} << 10;

// What is left to read of a regular file, from its offset; 0 when that is not known.
std::size_t bytes_left(int fd, const struct stat& st) noexcept {
    if (!S_ISREG(st.st_mode)) return 0;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    if (offset < 0 || offset >= st.st_size) return 0;
    return static_cast<std::size_t>(st.st_size - offset);
}

}  // namespace

bool InputBytes::read_all(int fd, std::string& error) {
    if (file_.map(fd, padding)) {
        data_ = file_.data();
        size_ = file_.size();
        return true;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // A regular file that cannot be mapped still tells what is left of it: one read then fills one
    // buffer, and the byte beyond lets that read see the end without growing.
    const std::size_t left = bytes_left(fd, st);
    std::size_t room = left != 0 ? left + 1 : first_room;
    // From a pipe, a larger pipe buffer means fewer wake-ups (refused quietly where not allowed).
    if (S_ISFIFO(st.st_mode)) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    std::size_t size = 0;
    for (;;) {
        if (size == buffer_.capacity()) {
            if (!buffer_.reserve(room)) {
                error = std::strerror(ENOMEM);
                return false;
            }
            room = buffer_.capacity() + growth_step;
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

}  // namespace stddev
