#include "byte_source.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_system.hpp"
#include "platform.hpp"

namespace stddev {

DescriptorSource::DescriptorSource(int fd) noexcept : fd_(fd) {
    struct stat st {};
    // A descriptor that cannot even be looked at fails at its first read, with the reason.
    if (fstat(fd, &st) != 0) return;
    // A file whose size says nothing of its bytes (/proc, /sys) is read to its end as a pipe is:
    // there is nothing to hold the bytes read against.
    if (S_ISREG(st.st_mode) && size_tells_content(fd)) {
        const off_t offset = lseek(fd, 0, SEEK_CUR);
        regular_ = offset >= 0;
        taken_ = st;
        expected_ = offset >= 0 && offset < st.st_size ? static_cast<std::uint64_t>(st.st_size - offset) : 0;
    }
#if STDDEV_LINUX
    // From a pipe, a larger buffer means fewer wake-ups (refused quietly where not allowed).
    if (S_ISFIFO(st.st_mode)) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
}

std::ptrdiff_t DescriptorSource::read_some(char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = read(fd_, into, room);
        if (got >= 0) {
            read_ += static_cast<std::uint64_t>(got);
            return got;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            return -1;
        }
#if STDDEV_LINUX
        // Opened for direct access, a file refuses reads into memory or at offsets not aligned to
        // its blocks: read through the page cache instead.
        if (errno == EINVAL) {
            const int flags = fcntl(fd_, F_GETFL);
            if (flags >= 0 && (flags & O_DIRECT) && fcntl(fd_, F_SETFL, flags & ~O_DIRECT) == 0) continue;
            errno = EINVAL;
        }
#endif
        return -1;
    }
}

bool DescriptorSource::unchanged() {
    if (!regular_) return true;
    struct stat now {};
    return fstat(fd_, &now) == 0 && read_ == expected_ && now.st_size == taken_.st_size &&
           now.st_mtim.tv_sec == taken_.st_mtim.tv_sec && now.st_mtim.tv_nsec == taken_.st_mtim.tv_nsec &&
           now.st_ctim.tv_sec == taken_.st_ctim.tv_sec && now.st_ctim.tv_nsec == taken_.st_ctim.tv_nsec;
}

std::ptrdiff_t TextSource::read_some(char* into, std::size_t room) {
    const std::size_t n = std::min({room, piece_, text_.size()});
    if (n != 0) std::memcpy(into, text_.data(), n);
    text_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
}

}  // namespace stddev
