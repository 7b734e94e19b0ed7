#pragma once
// The tool's routines, apart from the process around them (main.cpp), so that tests and fuzzers
// can run them in process.

#include <span>
#include <string>
#include <string_view>

#include "input_bytes.hpp"
#include "math_lib/unicode/quote.hpp"
#include "number_list.hpp"

namespace stddev {

// A failure on its way to the one report the process makes: "stddev: ", the message, the token
// quoted when there is one, and a newline on standard error, exit status 1 (main.cpp).
struct Failure {
    std::string message;
    // A token of the input, which outlives the failure, shown quoted; empty for none (a token
    // never is).
    std::string_view token;
};

// Hands the report of `failure` to `sink` (called with string_views) in pieces, in order: a token
// of any length is quoted as it is written, never held whole.
template <class Sink>
void report(const Failure& failure, Sink&& sink) {
    sink(std::string_view("stddev: "));
    sink(std::string_view(failure.message));
    if (!failure.token.empty()) math_lib::unicode::write_quoted(failure.token, sink);
    sink(std::string_view("\n"));
}

// Every failure goes through here; it does not return.
[[noreturn]] void _fail(std::string message);
// The same, for a token of the input shown quoted after the message.
[[noreturn]] void _fail(std::string message, std::string_view token);

// The numbers of the input in input order, or a failure for the first token that is not a number
// (or for undecodable bytes anywhere, or for a file that changed while it was read). A failure's
// token points into `input`.
NumberList _read_numbers(InputBytes& input);

// The mean: one summ per number from 0.0, then one divide by the count.
double _mean(std::span<const double> numbers);

// The sample standard deviation, every step through math_lib, in the fixed order that decides its
// bits.
double sample_stddev(std::span<const double> numbers);

// The line written on success: the result in the shortest form that reads back to it, and a
// newline.
std::string _output_line(double result);

}  // namespace stddev
