#pragma once
// Memory refused anywhere in a line's work (a low ulimit -v): calc ends with the results so far
// and one line, never by a signal.

namespace calc {

// Ends calc: the results so far, then "calc: out of memory" on standard error, and status 1.
[[noreturn]] void out_of_memory();

// From now on a refusal of memory to GMP, which would abort calc, ends it by out_of_memory.
void end_when_gmp_runs_out();

}  // namespace calc
