#include "output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform.hpp"

namespace stddev {

bool write_all(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t put = write(fd, text.data(), text.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{fd, POLLOUT, 0};
                if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

int room_for(int fd, std::size_t bytes) noexcept {
    struct stat st {};
    if (bytes == 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // Appending writes at the end whatever the offset says.
    const int flags = fcntl(fd, F_GETFL);
    const off_t at = (flags >= 0 && (flags & O_APPEND)) ? st.st_size : lseek(fd, 0, SEEK_CUR);
    if (at < 0) return 0;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(at) + bytes > limit.rlim_cur)
        return EFBIG;
#if STDDEV_LINUX
    // Blocks reserved past the end without changing the size: should the file system be full, the
    // line is refused before any of it is written. Where reserving is not supported, the write
    // alone tells.
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, at, static_cast<off_t>(bytes)) != 0 && errno == ENOSPC)
        return ENOSPC;
#endif
    return 0;
}

}  // namespace stddev
