# Debian packages, by `cpack -G DEB` in a build tree: the tool with its manual page (stddev), and
# the library's development files (libmath-lib-dev: headers, static library, CMake package and
# pkg-config file). Each install() rule names its component.
set(CPACK_PACKAGE_NAME math-lib)
set(CPACK_PACKAGE_VENDOR "math_lib developers")
set(CPACK_PACKAGE_CONTACT "math_lib developers <math-lib@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arithmetic of a calculator, exact to the last bit")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tool dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME stddev)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION math)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "Sample standard deviation of the numbers on standard input
stddev reads numbers separated by white space from standard input and writes their sample
standard deviation, every step of it fixed to the last bit.")
# The libraries the program links (libc6, libgcc-s1, libgmp10, libstdc++6), read off the binary.
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmath-lib-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION "Arithmetic of a calculator: development files
Exact whole numbers, reals and numbers kept as written (NatExp, Root, Logarithm), as a static
library with its headers, a CMake package and a pkg-config module.")
# The static library needs GMP's; its CMake package and .pc file find GMP through pkg-config.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libgmp-dev, pkgconf | pkg-config")

include(CPack)
