#include "file_system.hpp"

#include "platform.hpp"

#if STDDEV_LINUX
#include <linux/magic.h>
#include <sys/vfs.h>

#include <cstdint>
#endif

namespace stddev {

bool size_tells_content(int fd) noexcept {
#if STDDEV_LINUX
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0) return true;
    // The magic numbers are 32 bits; f_type is a signed word of the platform's width.
    switch (static_cast<std::uint32_t>(fs.f_type)) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC:
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
        case BINFMTFS_MAGIC:
        case SELINUX_MAGIC:
        case SMACK_MAGIC:
            return false;
        default:
            return true;
    }
#else
    (void)fd;
    return true;
#endif
}

}  // namespace stddev
