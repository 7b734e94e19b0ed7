#pragma once
// Reading all of standard input and splitting it into numbers.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "big_buffer.hpp"
#include "mapped_file.hpp"

namespace stddev {

// All bytes of the input, held in memory: a regular file mapped, anything else read into a buffer
// that the scan gives back to the system as it passes. The bytes are followed by `padding` readable
// bytes (spaces after a buffer, zeros after a file), so that a scan may read a word at a time up to
// the end.
class InputBytes {
public:
    static constexpr std::size_t padding = 8;

    // Reads a file descriptor to end of file; on failure gives false and leaves the reason in
    // `error`.
    bool read_all(int fd, std::string& error);
    // Bytes from memory instead, for running the routines in process (tests, fuzzers), laid out
    // so that reading beyond the padding faults; false when memory is refused.
    bool assign(std::string_view text) noexcept;
    std::string_view bytes() const noexcept { return {data_, size_}; }
    // The bytes before `end` are no longer needed.
    void release_before(const char* end) noexcept { buffer_.release_before(end); }

private:
    // Puts the padding after the first `size` bytes; false when memory is refused.
    bool end_with_padding(std::size_t size) noexcept;

    MappedFile file_;
    BigBuffer buffer_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The numbers read, in input order.
class NumberList {
public:
    // Room for `more` numbers beyond the `count` there are; false when memory is refused. The list
    // grows by steps as the numbers come, so that its address space stays close to what they take.
    bool make_room(std::size_t more) noexcept;
    double* data() noexcept { return reinterpret_cast<double*>(storage_.data()); }
    std::span<const double> view() const noexcept {
        return {reinterpret_cast<const double*>(storage_.data()), count};
    }
    std::size_t count = 0;

private:
    BigBuffer storage_;
};

struct ScanOutcome {
    enum class Status { ok, invalid_utf8, invalid_number, out_of_memory } status = Status::ok;
    std::size_t invalid_utf8_offset = 0;  // byte offset of the first undecodable byte
    std::string_view invalid_token;  // the first token that is not a number, inside the input
};

// Splits the input's UTF-8 text at runs of white space and converts each token in order into
// `numbers` (replacing what they held), which grow as they fill. Undecodable bytes anywhere in the
// text take precedence over a token that is not a number, as if the whole text were decoded before
// any token is read. The bytes the scan has passed are released as it goes, so the numbers are
// written to memory just given back rather than fresh memory.
ScanOutcome scan_numbers(InputBytes& input, NumberList& numbers);

}  // namespace stddev
