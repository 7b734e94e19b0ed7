#pragma once
// Reading all of standard input and splitting it into numbers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stddev {

// All bytes of a file descriptor, mapped when it is a regular file, otherwise read into memory.
class InputBytes {
public:
    InputBytes() = default;
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes();

    // Reads to end of file; on failure gives false and leaves the reason in `error`.
    bool read_all(int fd, std::string& error);
    std::string_view bytes() const noexcept { return {data_, size_}; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // length of the mapping, 0 when the bytes were read into the heap
};

struct ScanOutcome {
    enum class Status { ok, invalid_utf8, invalid_number } status = Status::ok;
    std::size_t invalid_utf8_offset = 0;  // byte offset of the first undecodable byte
    std::string_view invalid_token;       // the first token that is not a number
};

// Splits UTF-8 text at runs of white space and converts each token in order, appending to
// `numbers`. Undecodable bytes anywhere in the text take precedence over a token that is not a
// number, as if the whole text were decoded before any token is read.
ScanOutcome scan_numbers(std::string_view text, std::vector<double>& numbers);

}  // namespace stddev
