// SPDX-License-Identifier: MIT
#pragma once
// The library's interface as its shared object exports it: each public class and function is
// marked MATH_LIB_API, and everything else the library compiles stays hidden inside it.

#if defined(__GNUC__) || defined(__clang__)
#define MATH_LIB_API __attribute__((visibility("default")))
#else
#define MATH_LIB_API
#endif
