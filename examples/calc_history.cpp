#include "calc_history.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The NetBSD and OpenBSD strnvis differ, and the header warns until one is chosen; neither is used.
#define LIBBSD_NETBSD_VIS
#include <bsd/vis.h>

#include "math_lib/characters.hpp"

namespace calc {

namespace {

constexpr std::string_view first_line = "_HiStOrY_V2_";
constexpr const char* not_a_history = "not a history file";

std::string error_text(int error) { return std::strerror(error); }

// A line of the file as it was typed; false where it does not decode (an escape that strunvis
// refuses, a NUL byte, which strvis never writes).
bool decoded(std::string_view encoded, std::string& line) {
    if (encoded.find('\0') != std::string_view::npos) return false;
    const std::string source(encoded);
    line.resize(source.size() + 1);
    const int length = strunvis(line.data(), source.c_str());
    if (length < 0) return false;
    line.resize(static_cast<std::size_t>(length));
    return true;
}

std::string encoded(std::string_view line) {
    std::string out(4 * line.size() + 1, '\0');  // the longest escape, \ooo, of each byte
    const int length = strvisx(out.data(), line.data(), line.size(), VIS_WHITE);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// A line of the file: as the file holds it, and as it was typed.
struct Entry {
    std::string_view held;
    std::string line;
};

// The newest `bound` lines of a history file's text, oldest first; false where the text is not
// a history.
bool entries_of(std::string_view text, std::size_t bound, std::vector<Entry>& entries) {
    if (text.empty()) return true;  // made but never written: a history of no lines
    const std::size_t first_end = text.find('\n');
    if (text.substr(0, first_end) != first_line) return false;
    if (first_end == std::string_view::npos) return true;
    // From the newest back. What follows the last newline was cut short as it was written (by an
    // older calc, which wrote the file in place): not a line that was typed.
    Entry entry;
    for (std::size_t end = text.rfind('\n'); end > first_end && entries.size() < bound;) {
        const std::size_t start = text.rfind('\n', end - 1) + 1;
        entry.held = text.substr(start, end - start);
        if (decoded(entry.held, entry.line) && !entry.line.empty()) entries.push_back(entry);
        end = start - 1;
    }
    std::reverse(entries.begin(), entries.end());
    return true;
}

// The whole of a file; false with errno set where it cannot be read.
bool read_all(int fd, std::string& text) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) return true;
        if (n > 0) {
            text.append(chunk, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            return false;
        }
    }
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The advisory lock that sessions take around reading the file and replacing it, on a file of
// its own: the history itself is a new file after each change, and a lock on the one replaced
// would hold nobody back.
class Lock {
public:
    explicit Lock(const std::string& path) {
        // Never through a link: a link there would have calc make a file where it leads.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return;
        }
    }
    ~Lock() {
        if (fd_ >= 0) ::close(fd_);  // which lets the lock go
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // 0 when the lock is held, else why not.
    [[nodiscard]] int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// The text of the file at `path` (none where there is no file yet): an empty string, else why it
// cannot be read.
std::string read_file(const std::string& path, std::string& text) {
    // O_NONBLOCK: a FIFO put there must not keep calc waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? std::string() : error_text(errno);
    struct stat status {};
    std::string failure;
    if (fstat(fd, &status) != 0) {
        failure = error_text(errno);
    } else if (S_ISDIR(status.st_mode)) {
        failure = error_text(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        failure = "not a regular file";
    } else if (!read_all(fd, text)) {
        failure = error_text(errno);
    }
    ::close(fd);
    return failure;
}

// Replaces the file at `path` by `text`, as a shell keeps its history: a new file beside it, made
// for this alone, then renamed over it, which replaces a link there instead of following it, and
// leaves the old file whole to anyone still reading it.
std::string replace(const std::string& path, std::string_view text) {
    std::string made = path + ".XXXXXX";
    const int fd = mkostemp(made.data(), O_CLOEXEC);
    if (fd < 0) return error_text(errno);
    // mkostemp's 0600 less the umask: at least the user reads and writes it, and only the user.
    bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && write_all(fd, text);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(made.c_str(), path.c_str()) == 0) return {};
    if (written) error = errno;
    ::unlink(made.c_str());
    return error_text(error);
}

}  // namespace

HistoryRead read_history(const std::string& path, std::size_t bound) {
    HistoryRead read;
    std::string text;
    std::vector<Entry> entries;
    read.failure = read_file(path, text);
    if (read.failure.empty() && !entries_of(text, bound, entries)) read.failure = not_a_history;
    for (Entry& entry : entries) read.lines.push_back(std::move(entry.line));
    return read;
}

std::string add_to_history(const std::string& path, std::string_view line, std::size_t bound) {
    const std::string lock_path = path + ".lock";
    const Lock lock(lock_path);
    if (lock.error() != 0) {
        const std::size_t slash = lock_path.rfind('/');
        return lock_path.substr(slash == std::string::npos ? 0 : slash + 1) + ": " + error_text(lock.error());
    }
    std::string text;
    if (std::string failure = read_file(path, text); !failure.empty()) return failure;
    std::vector<Entry> entries;
    if (!entries_of(text, bound, entries)) return not_a_history;
    if (!entries.empty() && entries.back().line == line) return {};  // Enter on a recalled line
    // The lines kept go as the file holds them: strvis, the costly part, encodes the new one only.
    std::string next(first_line);
    next += '\n';
    const std::size_t dropped = entries.size() >= bound ? entries.size() + 1 - bound : 0;
    for (std::size_t i = dropped; i < entries.size(); ++i) (next += entries[i].held) += '\n';
    if (bound > 0) (next += encoded(line)) += '\n';
    return replace(path, next);
}

std::string recallable(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const math_lib::Utf8Character d = math_lib::decode_utf8(line, i);
        if (d.length == 0 || line[i] == '\0') {
            out += "\uFFFD";
            ++i;
        } else {
            out.append(line, i, d.length);
            i += d.length;
        }
    }
    return out;
}

}  // namespace calc
