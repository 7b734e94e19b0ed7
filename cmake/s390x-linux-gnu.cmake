# Cross-building for s390x with Debian's cross compiler, the programs run under qemu-s390x
# (tools/test.sh). s390x is big-endian, so this build shows any result whose bits depend on the
# order of the bytes in a word, such as a reader that loads eight bytes at once.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
# The loader and C library are the cross compiler's own (libc6-s390x-cross), not installed where
# an s390x system keeps them: qemu looks for them under this prefix first.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# GMP, GoogleTest, Dragonbox and fast_float: unpacked by tools/setup_s390x.sh into this sysroot
# when multiarch could not install them, else beside the native ones (multiarch).
get_filename_component(s390x_sysroot "${CMAKE_CURRENT_LIST_DIR}/../build/s390x-sysroot" ABSOLUTE)
if(EXISTS "${s390x_sysroot}/packages")
  set(CMAKE_FIND_ROOT_PATH "${s390x_sysroot}")
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  # gmp.h is in the multiarch folder, which the cross compiler searches under / alone.
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${s390x_sysroot}/usr/include/s390x-linux-gnu")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${s390x_sysroot}")
  set(ENV{PKG_CONFIG_LIBDIR} "${s390x_sysroot}/usr/lib/s390x-linux-gnu/pkgconfig:${s390x_sysroot}/usr/share/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/s390x-linux-gnu/pkgconfig:/usr/share/pkgconfig)
endif()
