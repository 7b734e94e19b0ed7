# The bits of every result are part of the library's contract, so no compiler may fuse a * b + c
# into one rounding (GCC does so by default, Clang within an expression) or bend IEEE 754 rules,
# whatever CMAKE_CXX_FLAGS say: target options come after those on the command line and win.
# Every target of this project that computes on reals takes these options.
set(MATH_LIB_FIXED_BITS_OPTIONS $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off;-fno-fast-math>)

function(math_lib_fixed_bits target)
  target_compile_options(${target} PRIVATE ${MATH_LIB_FIXED_BITS_OPTIONS})
  # A link-time optimised link compiles again; it must keep the same rule.
  target_link_options(${target} PRIVATE ${MATH_LIB_FIXED_BITS_OPTIONS})
endfunction()
