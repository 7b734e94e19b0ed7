# Debian packages, by `cpack -G DEB` in a build tree, as a distribution ships them: the tool with
# its manual page (stddev), the calculator with its own (math-lib-calc), the shared library (libmath-lib<SONAME number>) when the build makes
# one, and the library's development files (libmath-lib-dev: headers, the link or the static
# library, CMake package and pkg-config file). Each install() rule names its component. The
# `package` preset builds them so.

# Whoever builds the packages to hand them out names themselves here; the default is a placeholder
# at a domain that can never exist.
set(MATH_LIB_PACKAGE_MAINTAINER "math_lib packager <packager@example.invalid>" CACHE STRING
  "Maintainer field of the Debian packages: \"Name <address>\"")
# The date of PROJECT_VERSION, for the packages' changelog: set it anew with the version.
set(MATH_LIB_RELEASE_DATE "Mon, 14 Dec 2026 00:00:00 +0000")

set(CPACK_PACKAGE_NAME math-lib)
set(CPACK_PACKAGE_VENDOR "the math_lib authors")
set(CPACK_PACKAGE_CONTACT "${MATH_LIB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# A static stddev has GMP, libstdc++ and the C library inside, which Debian's policy forbids in a
# package: such a build packages the library alone.
set(CPACK_COMPONENTS_ALL dev calc)
if(NOT MATH_LIB_STATIC_TOOL)
  list(APPEND CPACK_COMPONENTS_ALL tool)
else()
  message(STATUS "math_lib: stddev is linked static, so cpack makes no package of it; "
    "-DMATH_LIB_STATIC_TOOL=OFF (the package preset) links it as a package needs")
endif()
get_target_property(library_type math_lib TYPE)
if(library_type STREQUAL SHARED_LIBRARY)
  list(APPEND CPACK_COMPONENTS_ALL runtime)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The installed programs without their debug information, as Debian ships them.
set(CPACK_STRIP_FILES ON)

# Each package's description is its own: a synopsis line, then lines within 80 columns.
# (No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it before both.)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME stddev)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION math)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "sample standard deviation of the numbers on standard input
stddev reads numbers separated by white space from standard input and writes
their sample standard deviation, every step of it fixed to the last bit.")
# Depends: the shared libraries the program loads, read off it by dpkg-shlibdeps.
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
# Its own library, which dpkg-shlibdeps cannot look up before the package is installed.
if(library_type STREQUAL SHARED_LIBRARY AND NOT MATH_LIB_TOOL_LTO)
  set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "libmath-lib${MATH_LIB_SOVERSION} (= ${PROJECT_VERSION})")
endif()

# calc, installed as math-lib-calc: no Debian package has that name or ships /usr/bin/math-lib-calc.
set(CPACK_DEBIAN_CALC_PACKAGE_NAME math-lib-calc)
set(CPACK_DEBIAN_CALC_PACKAGE_SECTION math)
set(CPACK_COMPONENT_CALC_DESCRIPTION "line calculator on math_lib, with exact whole numbers
math-lib-calc computes expressions one a line, keeping whole numbers exact and
numbers as written (15e3, 2_/9, 3log2(8)), with names for values, line
editing and a history at the terminal, and the reason where there is no result.")
set(CPACK_DEBIAN_CALC_PACKAGE_SHLIBDEPS ON)
if(library_type STREQUAL SHARED_LIBRARY)
  # It loads the library, which dpkg-shlibdeps finds in the build tree but cannot name a package of.
  set(CPACK_DEBIAN_CALC_PACKAGE_DEPENDS "libmath-lib${MATH_LIB_SOVERSION} (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/math_lib)
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmath-lib${MATH_LIB_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "arithmetic of a calculator, exact to the last bit (shared library)
Exact whole numbers, reals and numbers kept as written (NatExp, Root,
Logarithm): the shared library that programs built on math_lib load.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The shlibs file, so that packages built on the library depend on this one, and the ldconfig
# trigger that comes with it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmath-lib-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION "arithmetic of a calculator, exact to the last bit (development files)
Exact whole numbers, reals and numbers kept as written (NatExp, Root,
Logarithm): the headers, the library to link, a CMake package and a
pkg-config module.")
# The CMake package and .pc file find GMP through pkg-config; a static library links GMP's too.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libgmp-dev, pkgconf | pkg-config")
if(library_type STREQUAL SHARED_LIBRARY)
  string(PREPEND CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libmath-lib${MATH_LIB_SOVERSION} (= ${PROJECT_VERSION}), ")
endif()

# Every package carries the licence as a machine-readable copyright file and, as a native Debian
# package, a changelog of its version. Only the packages: a plain install gets the LICENSE alone.
set(package_doc ${PROJECT_BINARY_DIR}/package_doc)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" permission "${licence}")
string(REGEX REPLACE "\n+$" "" permission "${permission}")
string(REGEX REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REGEX REPLACE "\n" "\n " permission " ${permission}")
file(WRITE ${package_doc}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: math_lib

Files: *
Copyright: 2026 the math_lib authors
License: Expat
Comment: The MIT licence (SPDX: MIT), as in the file LICENSE of the sources.

License: Expat
${permission}
")
file(WRITE ${package_doc}/changelog "\
${CPACK_PACKAGE_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION} of the math_lib library and the stddev tool.

 -- ${MATH_LIB_PACKAGE_MAINTAINER}  ${MATH_LIB_RELEASE_DATE}
")
find_program(MATH_LIB_GZIP gzip REQUIRED)
execute_process(COMMAND ${MATH_LIB_GZIP} -9nc changelog WORKING_DIRECTORY ${package_doc}
  OUTPUT_FILE ${package_doc}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
foreach(component_package IN ITEMS tool:stddev calc:math-lib-calc dev:libmath-lib-dev runtime:libmath-lib${MATH_LIB_SOVERSION})
  string(REPLACE ":" ";" component_package ${component_package})
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT notice)
if(MATH_LIB_PYTHON)
  include(${PROJECT_SOURCE_DIR}/cmake/python_package.cmake)
endif()
# What Debian does otherwise than CPack: see the script.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_finish.cmake)

include(CPack)
