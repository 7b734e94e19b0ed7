// The stddev process: standard input in, one line out, or one message and exit status 1.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "stddev_calc.hpp"

namespace {

// Writes all of `text` to `fd`; false with errno set when the descriptor refuses it. A descriptor
// left non-blocking by the parent is waited for, not given up on.
bool write_all(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t put = write(fd, text.data(), text.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{fd, POLLOUT, 0};
                if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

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
        ok_ = ok_ && write_all(fd_, std::string_view(buffer_, used_));
        used_ = 0;
    }

private:
    int fd_;
    bool ok_ = true;  // once a write fails, the rest of the message is dropped
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

// A regular file on standard input is mapped, not copied (input_bytes.cpp). Should it shrink, or
// its storage fail, while the tool reads it, touching the pages lost raises SIGBUS: a failure to
// read like any other, reported with only what is safe in a signal handler.
extern "C" void on_lost_input(int) {
    static constexpr char message[] =
        "stddev: cannot read standard input: the file was truncated or could not be read\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// The signals the tool relies on, whatever the parent left behind: a blocked mask and ignored or
// caught signals survive exec. A closed pipe or a full file must surface as a failed write
// (EPIPE, EFBIG), never as death by signal; a lost page of the input as the message above.
void take_signals() noexcept {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
    struct sigaction lost {};
    lost.sa_handler = on_lost_input;
    sigaction(SIGBUS, &lost, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, SIGBUS);
    sigaddset(&taken, SIGPIPE);
    sigaddset(&taken, SIGXFSZ);
    sigprocmask(SIG_UNBLOCK, &taken, nullptr);
}

// True when standard output is a regular file that the limit on file size leaves no room for
// `bytes` more: refused before any of them is written, so that no cut result is left behind.
bool output_beyond_file_size_limit(std::size_t bytes) noexcept {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    struct stat st {};
    if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Appending writes at the end whatever the offset says.
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    const off_t at = (flags >= 0 && (flags & O_APPEND)) ? st.st_size : lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return at >= 0 && static_cast<rlim_t>(at) + bytes > limit.rlim_cur;
}

}  // namespace

int main() {
    using namespace stddev;
    take_signals();
    // Outlives every failure: the token a failure shows lies in it.
    InputBytes input;
    try {
        try {
            std::string error;
            if (!input.read_all(STDIN_FILENO, error)) _fail("cannot read standard input: " + error);
            const NumberList numbers = _read_numbers(input);
            if (numbers.size() < 2)
                _fail("at least two numbers are required to compute sample standard deviation");
            const std::string line = _output_line(sample_stddev(numbers.view()));
            if (output_beyond_file_size_limit(line.size()))
                _fail(std::string("cannot write the result: ") + std::strerror(EFBIG));
            if (!write_all(STDOUT_FILENO, line))
                _fail(std::string("cannot write the result: ") + std::strerror(errno));
            return 0;
        } catch (const std::bad_alloc&) {
            _fail("out of memory");  // short enough to need no memory of its own
        }
    } catch (const Failure& failure) {
        // Standard error may be closed or full too; then the exit status alone tells.
        static BufferedWriter err(STDERR_FILENO);
        report(failure, err);
        err.flush();
        return 1;
    }
}
