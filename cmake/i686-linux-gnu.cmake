# Cross-building for 32-bit x86 with Debian's cross compiler and multiarch packages: long, size_t
# and GMP's limb are 32 bits wide and there is no __int128, so this build shows any code that
# takes them for 64 bits. The programs run under qemu-i386, since a kernel may be built or booted
# without 32-bit support, as on this project's machines.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
# No floating-point flag here: the project's targets choose SSE2 arithmetic themselves on 32-bit
# x86 (cmake/target_options.cmake), as they must for a distribution, which never sees this file.
# The i386 loader and libraries are installed beside the native ones (multiarch).
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
