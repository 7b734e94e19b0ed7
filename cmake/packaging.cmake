# Debian packages, by `cpack -G DEB` in a build tree: the tool with its manual page (stddev), and
# the library's development files (libmath-lib-dev: headers, static library, CMake package and
# pkg-config file). Each install() rule names its component.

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
set(CPACK_COMPONENTS_ALL tool dev)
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
# The shared libraries the program loads, read off the binary: none when it is linked static.
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
# Then the sources of the archives linked into it, as the Debian packages installed here have them
# (gmp, gcc-12, glibc): the field that tells Debian to rebuild the package when one changes.
if(MATH_LIB_STATIC_TOOL)
  find_program(MATH_LIB_DPKG_QUERY dpkg-query REQUIRED)
  math_lib_static_archives(archives)
  set(built_using)
  foreach(archive IN LISTS archives)
    execute_process(COMMAND ${MATH_LIB_DPKG_QUERY} --search ${archive} OUTPUT_VARIABLE owner
      RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX REPLACE ": .*" "" owner "${owner}")  # libgmp-dev:amd64: /usr/lib/...
    if(failed OR NOT owner)
      message(WARNING "math_lib: ${archive} is from no Debian package, so the stddev package's "
        "Built-Using field cannot name its source")
      continue()
    endif()
    execute_process(COMMAND ${MATH_LIB_DPKG_QUERY} --show "--showformat=\${source:Package} (= \${source:Version})"
      ${owner} OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND built_using "${source}")
  endforeach()
  list(REMOVE_DUPLICATES built_using)
  list(SORT built_using)
  list(JOIN built_using ", " CPACK_MATH_LIB_TOOL_BUILT_USING)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_built_using.cmake)
  # lintian takes the static program for an embedded GMP and a shared library without
  # dependencies: both true to the letter and chosen, as the file says.
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/stddev.lintian-overrides RENAME stddev
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT tool EXCLUDE_FROM_ALL)
endif()

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmath-lib-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION "arithmetic of a calculator, exact to the last bit
Exact whole numbers, reals and numbers kept as written (NatExp, Root,
Logarithm), as a static library with its headers, a CMake package and a
pkg-config module.")
# The static library needs GMP's; its CMake package and .pc file find GMP through pkg-config.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libgmp-dev, pkgconf | pkg-config")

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
Upstream-Contact: ${MATH_LIB_PACKAGE_MAINTAINER}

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
foreach(component_package IN ITEMS tool:stddev dev:libmath-lib-dev)
  string(REPLACE ":" ";" component_package ${component_package})
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES ${package_doc}/copyright ${package_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT notice)

include(CPack)
