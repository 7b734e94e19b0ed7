# The stddev program as a static position-independent executable (-static-pie): GMP's archive,
# libstdc++, libgcc and the C library linked in, so that nothing is loaded or bound by symbol at
# its start. Dynamically linked it spends about half a millisecond there (the loader maps
# libstdc++, libm, libgcc_s and libgmp and applies some 1,800 relocations), as much as all of its
# work on a short input. Static PIE keeps the addresses randomised, as the distribution's PIE
# programs have them. Only the program: the library and its packages are as before.
#
# Default ON in optimised builds without sanitizers where the compiler links such a program with
# GMP's archive (Debian: libgmp-dev has libgmp.a; also for arm64 from tools/setup_arm64.sh).

set(static_tool_default OFF)
if(MATH_LIB_PROGRAMS AND NOT (MATH_LIB_SANITIZE OR MATH_LIB_TSAN OR MATH_LIB_FUZZ)
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  find_library(MATH_LIB_GMP_ARCHIVE NAMES libgmp.a HINTS ${GMP_LIBRARY_DIRS} DOC "GMP's static archive, for a static stddev")
  if(MATH_LIB_GMP_ARCHIVE)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_REQUIRED_INCLUDES ${GMP_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie -Wl,--gc-sections)
    set(CMAKE_REQUIRED_LIBRARIES ${MATH_LIB_GMP_ARCHIVE})
    check_cxx_source_compiles([[
      #include <gmp.h>
      #include <string>
      int main(int argc, char**) {
          mpz_t x;
          mpz_init_set_si(x, argc);
          // GMP's assembly loops too: i386's archive has them with relocations in read-only text.
          mpz_mul(x, x, x);
          mpz_add(x, x, x);
          const std::string s(static_cast<std::size_t>(mpz_sizeinbase(x, 10)), '0');
          mpz_clear(x);
          return static_cast<int>(s.size());
      }]] MATH_LIB_STATIC_PIE_LINKS)
    unset(CMAKE_REQUIRED_QUIET)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    set(static_tool_default ${MATH_LIB_STATIC_PIE_LINKS})
  endif()
endif()
option(MATH_LIB_STATIC_TOOL "Link stddev as a static PIE, with GMP's archive (libgmp.a)" ${static_tool_default})

if(MATH_LIB_STATIC_TOOL)
  find_library(MATH_LIB_GMP_ARCHIVE NAMES libgmp.a HINTS ${GMP_LIBRARY_DIRS} DOC "GMP's static archive, for a static stddev")
  if(NOT MATH_LIB_GMP_ARCHIVE)
    message(FATAL_ERROR "MATH_LIB_STATIC_TOOL needs GMP's static archive libgmp.a (Debian: libgmp-dev)")
  endif()
  # GMP comes in through pkg-config as its shared library, which a static link cannot take. A
  # target that sets MATH_LIB_STATIC_LINK gets the archive instead, through every library between.
  get_target_property(gmp_shared PkgConfig::GMP INTERFACE_LINK_LIBRARIES)
  set_property(TARGET PkgConfig::GMP PROPERTY INTERFACE_LINK_LIBRARIES
    "$<IF:$<BOOL:$<TARGET_PROPERTY:MATH_LIB_STATIC_LINK>>,${MATH_LIB_GMP_ARCHIVE},${gmp_shared}>")
endif()

# Links `target`, a program, as a static PIE when MATH_LIB_STATIC_TOOL is on.
function(math_lib_static_program target)
  if(MATH_LIB_STATIC_TOOL)
    set_target_properties(${target} PROPERTIES MATH_LIB_STATIC_LINK ON POSITION_INDEPENDENT_CODE ON)
    # Of the archives only what the program reaches: half the size (1.2 MB stripped, not 2.3 MB).
    target_link_options(${target} PRIVATE -static-pie -Wl,--gc-sections)
  endif()
endfunction()
