#pragma once
// Unsigned integers of 128 bits, for the arithmetic of two 64-bit magnitudes: a GCC and Clang
// extension on 64-bit targets, arm64 included. Not installed.

namespace math_lib::detail {

__extension__ typedef unsigned __int128 uint128;

}  // namespace math_lib::detail
