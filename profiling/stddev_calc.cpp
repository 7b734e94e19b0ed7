// stddev: the sample standard deviation of the numbers on standard input, every arithmetic step
// through math_lib.

#include "stddev_calc.hpp"

#include <cerrno>
#include <cstring>

#include "scan_loop.hpp"

namespace stddev {

namespace {

using math_lib::Value;

// The division of the sum by the count.
double _mean_of(double total, std::size_t count) {
    const std::optional<Value> avg = math_lib::divide(total, math_lib::Whole(count));
    if (!avg) _fail("internal error: division by zero in mean computation");
    return _real(avg);
}

// From the mean and the sum of squares on: N times the squared mean (squared first), the
// difference clamped at zero, the division by N - 1 and the root of degree 2. Run once, after the
// scan: kept out of line, so that folded into the scan's caller it takes no registers from its loop.
[[gnu::noinline]] double _stddev_of(double avg, double sum_of_squares, std::size_t count) {
    const Value n = math_lib::Whole(count);
    const double n_times_mean_sq = _real(math_lib::multiply(n, _real(math_lib::multiply(avg, avg))));
    double numerator = _real(math_lib::difference(sum_of_squares, n_times_mean_sq));
    // Rounding can make the numerator of nearly equal numbers negative; NaN stays NaN.
    if (numerator < 0.0) numerator = 0.0;
    const std::optional<Value> n_minus_one = math_lib::difference(n, math_lib::Whole(1));
    const std::optional<Value> variance =
        n_minus_one ? math_lib::divide(numerator, *n_minus_one) : std::nullopt;
    if (!variance) _fail("internal error: division by zero in variance computation");
    const std::optional<Value> result = math_lib::root(_real(variance), math_lib::Whole(2));
    if (!result) _fail("internal error: cannot compute square root of variance");
    return _real(result);
}

// Ends with the failure that the scan's outcome names, if any.
void _check(const ScanOutcome& outcome) {
    switch (outcome.status) {
        case ScanOutcome::Status::ok:
            return;
        case ScanOutcome::Status::cannot_read:
            _fail(std::string("cannot read standard input: ") + std::strerror(outcome.read_error));
        case ScanOutcome::Status::out_of_memory:
            _fail(std::string("cannot read standard input: ") + std::strerror(ENOMEM));
        case ScanOutcome::Status::changed:
            _fail("cannot read standard input: the file changed while it was read");
        case ScanOutcome::Status::invalid_utf8:
            _fail("input is not valid UTF-8: undecodable byte at offset " +
                  std::to_string(outcome.invalid_utf8_offset));
        case ScanOutcome::Status::invalid_number:
            _fail("invalid number on input: ", outcome.invalid_token);
    }
}

}  // namespace

void _fail(std::string message) { throw Failure{std::move(message), {}}; }

void _fail(std::string message, std::string_view token) { throw Failure{std::move(message), token}; }

void _feed_numbers(Input& input, RunningSums& sink) { _check(scan_numbers(input, sink)); }

std::vector<double> _read_numbers(Input& input) {
    NumberCollector collector;
    _check(scan_numbers(input, collector));
    return std::move(collector.numbers);
}

// The scan compiled for the two sinks, here beside them.
template ScanOutcome scan_numbers(Input&, RunningSums&);
template ScanOutcome scan_numbers(Input&, NumberCollector&);

double RunningSums::sample_stddev() const {
    return _stddev_of(_mean_of(total_, count_), sum_of_squares_, count_);
}

// flatten: where the program links the library as one optimised whole, its calls on reals fold into
// the loop, down to the arithmetic.
[[gnu::flatten]] double _mean(std::span<const double> numbers) {
    double total = 0.0;
    for (const double x : numbers) total = _real(math_lib::summ(total, x));
    return _mean_of(total, numbers.size());
}

[[gnu::flatten]] double sample_stddev(std::span<const double> numbers) {
    const double avg = _mean(numbers);
    double sum_of_squares = 0.0;
    for (const double x : numbers)
        sum_of_squares = _real(math_lib::summ(sum_of_squares, _real(math_lib::multiply(x, x))));
    return _stddev_of(avg, sum_of_squares, numbers.size());
}

std::string _output_line(double result) { return math_lib::to_string(result) + "\n"; }

}  // namespace stddev
