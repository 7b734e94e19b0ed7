#pragma once
// Splitting the input into tokens and converting each to a real, in one pass over windows of
// bounded size: memory grows with the longest token, never with the input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_source.hpp"

namespace stddev {

// The input as the scan reads it: a window of its bytes, of which only an unfinished token is
// kept from one read to the next. A failure's token lies in the window, so the Input must outlive
// the report of it.
class Input {
public:
    // Bytes read at a time. A token longer than this is held whole.
    static constexpr std::size_t default_window = std::size_t{1} << 20;

    explicit Input(ByteSource& source, std::size_t window = default_window) noexcept
        : source_(source), window_(window == 0 ? 1 : window) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

private:
    friend class Window;

    ByteSource& source_;
    std::size_t window_;
    char* data_ = nullptr;  // the window; readable `padding` bytes beyond what it holds
    std::size_t capacity_ = 0;
};

struct ScanOutcome {
    enum class Status {
        ok,
        invalid_utf8,
        invalid_number,
        cannot_read,
        out_of_memory,
        changed
    } status = Status::ok;
    std::uint64_t invalid_utf8_offset = 0;  // from the first byte read
    std::string_view invalid_token;  // the first token that is not a number, inside the input's window
    int read_error = 0;  // errno of a read that failed
};

// Reads all of `input`, splits its UTF-8 text at runs of white space and hands each token's real to
// `sink(double)`, in input order, as it is read. The outcome decides as if the whole input were in
// memory: a read that fails ends the scan at once; otherwise the input is read to its end whatever
// it holds, and then a change of the file while it was read, an undecodable byte anywhere, and the
// first token that is not a number or that memory is refused for (numbers after it are not handed
// on) decide, in that order.
template <class Sink>
ScanOutcome scan_numbers(Input& input, Sink& sink);

}  // namespace stddev
