# Cross-building for arm64 with Debian's cross compiler and multiarch packages, the programs run
# under qemu-aarch64 (tools/test.sh). Every arm64 processor has fused multiply-add, so this build
# shows any result whose bits depend on the compiler contracting a * b + c.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# The arm64 loader and libraries are installed beside the native ones (multiarch).
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
