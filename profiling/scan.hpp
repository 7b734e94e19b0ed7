#pragma once
// Splitting the input into tokens and converting each to a real, in one pass over windows of
// bounded size: memory grows with the longest token, never with the input.

#include "scan_outcome.hpp"
#include "scan_window.hpp"

namespace stddev {

// Reads all of `input`, splits its UTF-8 text at runs of white space and hands each token's real to
// `sink(double)`, in input order, as it is read (none after the first token that is not a number
// or that memory is refused for). A read that fails ends the scan at once; otherwise the input is
// read to its end whatever it holds, and decide_outcome (scan_outcome.hpp) picks the failure from
// what the scan met.
template <class Sink>
ScanOutcome scan_numbers(Input& input, Sink& sink);

}  // namespace stddev
