// The stddev process: standard input in, one line out, or one message and exit status 1.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "stddev_calc.hpp"

namespace {

// Writes all of the pieces to `fd`, in order; false with errno set when the descriptor refuses
// them.
bool write_all(int fd, std::initializer_list<std::string_view> pieces) {
    for (std::string_view text : pieces) {
        while (!text.empty()) {
            const ssize_t put = write(fd, text.data(), text.size());
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(put));
        }
    }
    return true;
}

// A regular file on standard input is mapped, not copied (input.cpp). Should it shrink, or its
// storage fail, while the tool reads it, touching the pages lost raises SIGBUS: a failure to read
// like any other, reported with only what is safe in a signal handler.
extern "C" void on_lost_input(int) {
    static constexpr char message[] =
        "stddev: cannot read standard input: the file was truncated or could not be read\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

int main() {
    using namespace stddev;
    // A closed pipe must surface as a failed write, not as death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGBUS, on_lost_input);
    try {
        try {
            InputBytes input;
            std::string error;
            if (!input.read_all(STDIN_FILENO, error)) _fail("cannot read standard input: " + error);
            const NumberList numbers = _read_numbers(std::move(input));
            if (numbers.view().size() < 2)
                _fail("at least two numbers are required to compute sample standard deviation");
            const std::string line = _output_line(sample_stddev(numbers.view()));
            if (!write_all(STDOUT_FILENO, {line}))
                _fail(std::string("cannot write the result: ") + std::strerror(errno));
            return 0;
        } catch (const std::bad_alloc&) {
            _fail("out of memory");  // short enough to need no memory of its own
        }
    } catch (const Failure& failure) {
        // In pieces, so that reporting needs no memory; standard error may be closed too, and then
        // the exit status alone tells.
        (void)write_all(STDERR_FILENO, {"stddev: ", failure.message, failure.detail, "\n"});
        return 1;
    }
}
