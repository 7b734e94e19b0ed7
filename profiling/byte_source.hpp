#pragma once
// Where the input's bytes come from: a file descriptor (the tool's standard input), or text in
// memory handed out in pieces (tests, fuzzers, benchmarks).

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stddev {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most `room` bytes into `into`: how many, 0 at the end of the input, or -1 with
    // errno set when the source cannot be read.
    virtual std::ptrdiff_t read_some(char* into, std::size_t room) = 0;
    // Asked once the end has been read: false when the bytes read cannot be those of one input
    // that held still (a regular file that changed while it was read).
    virtual bool unchanged() { return true; }
};

// A file descriptor read to its end with plain reads, so that every byte is one the input held
// when it was read. A descriptor left non-blocking by whoever started the process is waited for,
// not given up on.
class DescriptorSource : public ByteSource {
public:
    explicit DescriptorSource(int fd) noexcept;
    std::ptrdiff_t read_some(char* into, std::size_t room) override;
    // A regular file whose size tells its bytes: the same size, modification and change time as
    // when it was first looked at, and as many bytes read as its size held past the offset it was
    // read from. Any other input, a file of /proc or /sys included, held still.
    bool unchanged() override;

private:
    int fd_;
    bool regular_ = false;  // a regular file whose size tells its bytes
    struct stat taken_ {};
    std::uint64_t expected_ = 0;  // the bytes of a regular file past its offset when taken
    std::uint64_t read_ = 0;
};

// Text in memory, handed out at most `piece` bytes a read, so that tests can put the boundaries
// between reads anywhere.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string_view text, std::size_t piece = std::size_t(-1)) noexcept
        : text_(text), piece_(piece == 0 ? 1 : piece) {}
    std::ptrdiff_t read_some(char* into, std::size_t room) override;

private:
    std::string_view text_;
    std::size_t piece_;
};

}  // namespace stddev
