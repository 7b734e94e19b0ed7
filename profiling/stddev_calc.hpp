#pragma once
// The tool's routines, apart from the process around them (main.cpp), so that tests and fuzzers
// can run them in process.

#include <span>
#include <string>

#include "input.hpp"

namespace stddev {

// A failure on its way to the one report the process makes: "stddev: ", the message and its detail
// on standard error, exit status 1 (main.cpp).
struct Failure {
    std::string message;
    std::string detail;  // written right after the message: a quoted token, kept apart
};

// Every failure goes through here; it does not return.
[[noreturn]] void _fail(std::string message, std::string detail = {});

// The numbers of the input in input order, or a failure for the first token that is not a number
// (or for undecodable bytes anywhere). The input is given back to the system as it is read.
NumberList _read_numbers(InputBytes input);

// The mean: one summ per number from 0.0, then one divide by the count.
double _mean(std::span<const double> numbers);

// The sample standard deviation, every step through math_lib, in the fixed order that decides its
// bits.
double sample_stddev(std::span<const double> numbers);

// The line written on success: the result in the shortest form that reads back to it, and a
// newline.
std::string _output_line(double result);

}  // namespace stddev
