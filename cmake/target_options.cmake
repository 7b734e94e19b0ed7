# The options every target of this project is compiled with, set through one helper.

option(MATH_LIB_WERROR "Treat compiler warnings in the project's own code as errors (CI sets it)" OFF)

# The bits of every result are part of the library's contract, so no compiler may fuse a * b + c
# into one rounding (GCC does so by default, Clang within an expression) or bend IEEE 754 rules,
# whatever CMAKE_CXX_FLAGS say: target options come after those on the command line and win.
set(MATH_LIB_FIXED_BITS_OPTIONS $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off;-fno-fast-math>)

# 32-bit x86 computes doubles on the x87 unit by default, in 80 bits, rounding to 64 only when a
# value is stored, so that results would differ from every other target's in the last bits. The
# project's own targets compute them in SSE2 there, one rounding per operation, whatever flags the
# build is given: a distribution configures with its own compiler and flags and none of our
# toolchain files. (SSE2 is in every x86 processor since 2003; the sources refuse to compile for
# x87 arithmetic, should a flag after ours take it back.)
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#if !defined(__i386__)\n#error not 32-bit x86\n#endif\nint main() { return 0; }"
  MATH_LIB_TARGET_X86_32)
if(MATH_LIB_TARGET_X86_32)
  list(APPEND MATH_LIB_FIXED_BITS_OPTIONS -msse2 -mfpmath=sse)
endif()

# Narrowing, sign changes and C casts are where exact arithmetic quietly loses a bit, so each one in
# the project's own code is spelt out. Third-party headers come in as system includes and stay quiet.
set(MATH_LIB_WARNINGS
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast -Wcast-qual
  -Wnon-virtual-dtor -Woverloaded-virtual -Wextra-semi -Wdouble-promotion -Wformat=2)

function(math_lib_target_options target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:${MATH_LIB_WARNINGS}>
    $<$<AND:$<BOOL:${MATH_LIB_WERROR}>,$<CXX_COMPILER_ID:GNU,Clang,AppleClang>>:-Werror>
    ${MATH_LIB_FIXED_BITS_OPTIONS})
  # A link-time optimised link compiles again; it must keep the same rule.
  target_link_options(${target} PRIVATE ${MATH_LIB_FIXED_BITS_OPTIONS})
endfunction()
