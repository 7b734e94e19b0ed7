#pragma once
// The tool's routines, apart from the process around them (main.cpp), so that tests and fuzzers
// can run them in process.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "math_lib/operations.hpp"
#include "math_lib/unicode/quote.hpp"
#include "scan_window.hpp"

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

// The real a library call gave; reals in give reals out on the tool's path.
inline double _real(const std::optional<math_lib::Value>& result) {
    const double* x = result ? std::get_if<double>(&*result) : nullptr;
    if (x == nullptr) _fail("internal error: the library gave no real result");
    return *x;
}

// The two sums the result depends on, fed one number at a time in input order, each through the
// library exactly as the passes over a sequence in memory make them: one summ for the mean, one
// multiply and one summ for the squares. Neither sum reads the other, so the one pass gives the
// bits of the two.
class RunningSums {
public:
    // flatten: the library's calls on reals fold into this, down to the arithmetic. Left to be
    // inlined into the scan, they are not (callgrind: 392 instructions a number instead of 225).
    [[gnu::flatten]] void add(double x) {
        total_ = _real(math_lib::summ(total_, x));
        sum_of_squares_ = _real(math_lib::summ(sum_of_squares_, _real(math_lib::multiply(x, x))));
        ++count_;
    }
    std::size_t count() const noexcept { return count_; }
    // The sample standard deviation of the numbers added.
    double sample_stddev() const;

private:
    double total_ = 0.0;
    double sum_of_squares_ = 0.0;
    std::size_t count_ = 0;
};

// The numbers themselves, in input order, for the routines over a sequence in memory.
struct NumberCollector {
    void add(double x) { numbers.push_back(x); }
    std::vector<double> numbers;
};

// Feeds every number of `input` to `sink` in input order, or fails with the failure that
// decide_outcome (scan_outcome.hpp) picks, a token's quoted form pointing into `input`. The whole
// input is read before any failure but a failed read.
void _feed_numbers(Input& input, RunningSums& sink);
// The same, keeping the numbers.
std::vector<double> _read_numbers(Input& input);

// The mean: one summ per number from 0.0, then one divide by the count.
double _mean(std::span<const double> numbers);

// The sample standard deviation, every step through math_lib, in the fixed order that decides its
// bits: the mean first, then the sum of squares, over the sequence twice.
double sample_stddev(std::span<const double> numbers);

// The line written on success: the result in the shortest form that reads back to it, and a
// newline.
std::string _output_line(double result);

}  // namespace stddev
