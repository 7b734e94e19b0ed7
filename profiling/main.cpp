// The stddev process: standard input in, one line out, or one message and exit status 1.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "byte_source.hpp"
#include "output.hpp"
#include "scan_window.hpp"
#include "stddev_calc.hpp"

namespace {

// Pieces gathered into writes of a fixed size: a message of any length needs no memory of its own.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) noexcept : fd_(fd) {}
    void operator()(std::string_view piece) noexcept {
        while (!piece.empty() && ok_) {
            if (used_ == sizeof buffer_) flush();
            const std::size_t n = std::min(piece.size(), sizeof buffer_ - used_);
            std::memcpy(buffer_ + used_, piece.data(), n);
            used_ += n;
            piece.remove_prefix(n);
        }
    }
    void flush() noexcept {
        ok_ = ok_ && stddev::write_all(fd_, std::string_view(buffer_, used_));
        used_ = 0;
    }

private:
    int fd_;
    bool ok_ = true;  // once a write fails, the rest of the message is dropped
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

// The signals the tool relies on, whatever the parent left behind: a blocked mask and ignored or
// caught signals survive exec. A closed pipe or a full file must surface as a failed write
// (EPIPE, EFBIG), never as death by signal.
void take_signals() noexcept {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, SIGPIPE);
    sigaddset(&taken, SIGXFSZ);
    sigprocmask(SIG_UNBLOCK, &taken, nullptr);
}

// The one report of a failure on standard error: the whole line, or nothing where the output can
// tell that it would be cut (standard error may be closed or full; then the exit status alone
// tells).
void report_failure(const stddev::Failure& failure) noexcept {
    std::size_t length = 0;
    stddev::report(failure, [&](std::string_view piece) { length += piece.size(); });
    if (stddev::room_for(STDERR_FILENO, length) != 0) return;
    static BufferedWriter err(STDERR_FILENO);
    stddev::report(failure, err);
    err.flush();
}

}  // namespace

int main() {
    using namespace stddev;
    take_signals();
    DescriptorSource source(STDIN_FILENO);
    // Outlives every failure: the token a failure shows lies in it.
    Input input(source);
    try {
        try {
            RunningSums sums;
            _feed_numbers(input, sums);
            if (sums.count() < 2)
                _fail("at least two numbers are required to compute sample standard deviation");
            const std::string line = _output_line(sums.sample_stddev());
            if (const int error = room_for(STDOUT_FILENO, line.size()))
                _fail(std::string("cannot write the result: ") + std::strerror(error));
            if (!write_all(STDOUT_FILENO, line))
                _fail(std::string("cannot write the result: ") + std::strerror(errno));
            return 0;
        } catch (const std::bad_alloc&) {
            _fail("out of memory");  // short enough to need no memory of its own
        }
    } catch (const Failure& failure) {
        report_failure(failure);
        return 1;
    }
}
