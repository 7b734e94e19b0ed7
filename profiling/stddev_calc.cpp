// stddev: the sample standard deviation of the numbers on standard input, every arithmetic step
// through math_lib.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "input.hpp"
#include "math_lib/detail/quote.hpp"
#include "math_lib/operations.hpp"
#include "output_form.hpp"

namespace {

using math_lib::Value;

// Writes all of `text` to `fd`; false with errno set when the descriptor refuses it.
bool _write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = write(fd, text.data(), text.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

[[noreturn]] void _fail(std::string_view message) {
    std::string line = "stddev: ";
    line.append(message);
    line.push_back('\n');
    (void)_write_all(STDERR_FILENO, line);  // nothing is left to report a failure to
    std::exit(1);
}

// The real a library call gave; reals in give reals out on this path.
double _real(const std::optional<Value>& result) {
    const double* x = result ? std::get_if<double>(&*result) : nullptr;
    if (x == nullptr) _fail("internal error: the library gave no real result");
    return *x;
}

std::vector<double> _read_numbers() {
    stddev::InputBytes input;
    std::string error;
    if (!input.read_all(STDIN_FILENO, error)) _fail("cannot read standard input: " + error);
    const std::string_view text = input.bytes();
    std::vector<double> numbers;
    // Every number takes at least two bytes but the last: reserving address space for the most
    // there can be avoids copies while growing, and pages never written cost no memory.
    numbers.reserve(text.size() / 2 + 1);
    const stddev::ScanOutcome outcome = stddev::scan_numbers(text, numbers);
    switch (outcome.status) {
        case stddev::ScanOutcome::Status::ok:
            break;
        case stddev::ScanOutcome::Status::invalid_utf8:
            _fail("input is not valid UTF-8: undecodable byte at offset " + std::to_string(outcome.invalid_utf8_offset));
        case stddev::ScanOutcome::Status::invalid_number:
            _fail("invalid number on input: " + math_lib::detail::quoted_form(outcome.invalid_token));
    }
    return numbers;
}

double _mean(const std::vector<double>& numbers) {
    double total = 0.0;
    for (const double x : numbers) total = _real(math_lib::summ(total, x));
    const std::optional<Value> avg = math_lib::divide(total, math_lib::Whole(numbers.size()));
    if (!avg) _fail("internal error: division by zero in mean computation");
    return _real(avg);
}

double sample_stddev(const std::vector<double>& numbers) {
    const Value n = math_lib::Whole(numbers.size());
    const double avg = _mean(numbers);
    double sum_of_squares = 0.0;
    for (const double x : numbers) sum_of_squares = _real(math_lib::summ(sum_of_squares, _real(math_lib::multiply(x, x))));
    const double n_times_mean_sq = _real(math_lib::multiply(n, _real(math_lib::multiply(avg, avg))));
    double numerator = _real(math_lib::difference(sum_of_squares, n_times_mean_sq));
    // Rounding can make the numerator of nearly equal numbers negative; NaN stays NaN.
    if (numerator < 0.0) numerator = 0.0;
    const std::optional<Value> n_minus_one = math_lib::difference(n, math_lib::Whole(1));
    const std::optional<Value> variance = n_minus_one ? math_lib::divide(numerator, *n_minus_one) : std::nullopt;
    if (!variance) _fail("internal error: division by zero in variance computation");
    const std::optional<Value> result = math_lib::root(_real(variance), math_lib::Whole(2));
    if (!result) _fail("internal error: cannot compute square root of variance");
    return _real(result);
}

}  // namespace

int main() {
    // A closed pipe must surface as a failed write, not as death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<double> numbers = _read_numbers();
    if (numbers.size() < 2) _fail("at least two numbers are required to compute sample standard deviation");
    char buf[stddev::max_output_form + 1];
    const std::string_view text = stddev::format_real(sample_stddev(numbers), buf);
    buf[text.size()] = '\n';
    if (!_write_all(STDOUT_FILENO, {buf, text.size() + 1}))
        _fail(std::string("cannot write the result: ") + std::strerror(errno));
    return 0;
}
