#pragma once
// Whether the tool may use what only Linux offers (a larger pipe buffer, O_DIRECT, reserving a
// file's blocks). Everything it needs works on POSIX calls alone; STDDEV_POSIX_ONLY builds it so,
// to show that it does.

#if defined(__linux__) && !defined(STDDEV_POSIX_ONLY)
#define STDDEV_LINUX 1
#else
#define STDDEV_LINUX 0
#endif
