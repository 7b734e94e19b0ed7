#pragma once
// All of standard input, held in memory before any of it is scanned.

#include <cstddef>
#include <string>
#include <string_view>

#include "big_buffer.hpp"
#include "mapped_file.hpp"

namespace stddev {

// All bytes of the input: a regular file mapped, anything else read into a buffer that the scan
// gives back to the system as it passes. The bytes are followed by `padding` readable bytes (spaces
// after a buffer, zeros after a file), so that a scan may read a word at a time up to the end.
class InputBytes {
public:
    static constexpr std::size_t padding = 8;

    // Reads a file descriptor to end of file, waiting for it when it was left non-blocking; on
    // failure gives false and leaves the reason in `error`.
    bool read_all(int fd, std::string& error);
    // Bytes from memory instead, for running the routines in process (tests, fuzzers), laid out
    // so that reading beyond the padding faults; false when memory is refused.
    bool assign(std::string_view text) noexcept;
    std::string_view bytes() const noexcept { return {data_, size_}; }
    // The bytes before `end` are no longer needed: a buffer gives the memory back, a mapped file
    // keeps its pages, which the page cache holds anyway.
    void release_before(const char* end) noexcept { buffer_.release_before(end); }
    // False when the bytes are no longer those of the file they came from: it changed while it was
    // read. Asked once they have been used.
    bool unchanged() const noexcept { return file_.unchanged(); }

private:
    // Puts the padding after the first `size` bytes; false when memory is refused.
    bool end_with_padding(std::size_t size) noexcept;

    MappedFile file_;
    BigBuffer buffer_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace stddev
