#pragma once
// Whether a regular file's size tells how many bytes it holds. On the kernel's own file systems
// (procfs, sysfs and the like) it does not: their files are made as they are read, and their size
// is 0 or a page whatever they hold.

namespace stddev {

// False for a file on a file system whose sizes say nothing of its files' bytes; true for any
// other, and wherever the file system cannot be told (built on POSIX calls alone).
bool size_tells_content(int fd) noexcept;

}  // namespace stddev
