// Must not compile under -Werror=unused-result (see tests/CMakeLists.txt): a sum computed and
// dropped is a mistake the compiler points out.

#include "math_lib/operations.hpp"

void drop_a_sum() { math_lib::summ(1, 2); }
