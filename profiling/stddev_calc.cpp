// stddev: the sample standard deviation of the numbers on standard input, every arithmetic step
// through math_lib.

#include "stddev_calc.hpp"

#include <cerrno>
#include <cstring>

#include "math_lib/operations.hpp"
#include "scan.hpp"

namespace stddev {

namespace {

using math_lib::Value;

// The real a library call gave; reals in give reals out on this path.
double _real(const std::optional<Value>& result) {
    const double* x = result ? std::get_if<double>(&*result) : nullptr;
    if (x == nullptr) _fail("internal error: the library gave no real result");
    return *x;
}

}  // namespace

void _fail(std::string message) { throw Failure{std::move(message), {}}; }

void _fail(std::string message, std::string_view token) { throw Failure{std::move(message), token}; }

NumberList _read_numbers(InputBytes& input) {
    NumberList numbers;
    const ScanOutcome outcome = scan_numbers(input, numbers);
    // Bytes the file no longer holds decide nothing, not even which failure is reported.
    if (!input.unchanged()) _fail("cannot read standard input: the file changed while it was read");
    switch (outcome.status) {
        case ScanOutcome::Status::ok:
            break;
        case ScanOutcome::Status::out_of_memory:
            _fail(std::string("cannot hold the numbers: ") + std::strerror(ENOMEM));
        case ScanOutcome::Status::invalid_utf8:
            _fail("input is not valid UTF-8: undecodable byte at offset " +
                  std::to_string(outcome.invalid_utf8_offset));
        case ScanOutcome::Status::invalid_number:
            _fail("invalid number on input: ", outcome.invalid_token);
    }
    return numbers;
}

// flatten: where the program links the library as one optimised whole, its calls on reals fold into
// the loop, down to the arithmetic.
[[gnu::flatten]] double _mean(std::span<const double> numbers) {
    double total = 0.0;
    for (const double x : numbers) total = _real(math_lib::summ(total, x));
    const std::optional<Value> avg = math_lib::divide(total, math_lib::Whole(numbers.size()));
    if (!avg) _fail("internal error: division by zero in mean computation");
    return _real(avg);
}

[[gnu::flatten]] double sample_stddev(std::span<const double> numbers) {
    const Value n = math_lib::Whole(numbers.size());
    const double avg = _mean(numbers);
    double sum_of_squares = 0.0;
    for (const double x : numbers)
        sum_of_squares = _real(math_lib::summ(sum_of_squares, _real(math_lib::multiply(x, x))));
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

std::string _output_line(double result) { return math_lib::to_string(result) + "\n"; }

}  // namespace stddev
