#pragma once
// Every operation on doubles is rounded once, to binary64, as on every target: never on the x87
// unit, which keeps 80 bits between stores. On 32-bit x86 the build asks for SSE2 arithmetic
// (cmake/target_options.cmake); a flag that takes it back stops the build here.

#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0,
              "doubles must be computed in binary64 (on 32-bit x86: -msse2 -mfpmath=sse)");
