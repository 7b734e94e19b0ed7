#pragma once
// The tool's routines, apart from the process around them (main.cpp), so that tests and fuzzers
// can run them in process.

#include <span>
#include <string>
#include <string_view>

#include "input.hpp"

namespace stddev {

// A failure on its way to the one report the process makes: "stddev: " and the message on
// standard error, exit status 1 (main.cpp).
struct Failure {
    std::string message;
};

// Every failure goes through here; it does not return.
[[noreturn]] void _fail(std::string message);

// The numbers of `text` in input order into `numbers`, or a failure for the first token that is
// not a number (or for undecodable bytes anywhere). When `source` holds the text, the text is
// given back to the system as it is read.
void _read_numbers(std::string_view text, NumberList& numbers, InputBytes* source = nullptr);

// The mean: one summ per number from 0.0, then one divide by the count.
double _mean(std::span<const double> numbers);

// The sample standard deviation, every step through math_lib, in the fixed order that decides its
// bits.
double sample_stddev(std::span<const double> numbers);

// All of it for the text of standard input: the line to write on success.
std::string stddev_line(std::string_view text, InputBytes* source = nullptr);

}  // namespace stddev
