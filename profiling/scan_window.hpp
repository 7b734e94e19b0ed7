#pragma once
// The input as the scan reads it, and the window that reads it: its bytes a read at a time, of
// which only an unfinished token is kept from one read to the next, and the rest of the input read
// to its end once the scan has stopped.

#include <cstddef>
#include <cstdint>
#include <optional>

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

// One scan's pass over an Input.
class Window {
public:
    // Readable bytes beyond those held, all white space: the fast path reads a word at a time past
    // a numeral's end.
    static constexpr std::size_t padding = 16;

    explicit Window(Input& input) noexcept : in_(input) {}

    enum class Fill { read, out_of_memory, read_failed };
    // Keeps the bytes from the first one not yet taken on, and reads more after them; a token
    // longer than the window makes the window grow with it.
    Fill fill() noexcept;

    const char* next() const noexcept { return in_.data_ + next_; }  // the first byte not yet taken
    // How far an unfinished token at next() is known to hold no end.
    const char* checked() const noexcept { return in_.data_ + checked_; }
    const char* end() const noexcept { return in_.data_ + held_; }
    bool final() const noexcept { return final_; }  // the input's end has been read
    // The bytes before `next` are taken; the token at `next` holds no end before `checked`.
    void taken(const char* next, const char* checked) noexcept {
        next_ = static_cast<std::size_t>(next - in_.data_);
        checked_ = static_cast<std::size_t>(checked - in_.data_);
    }
    std::uint64_t offset_of(const char* at) const noexcept {
        return base_ + static_cast<std::uint64_t>(at - in_.data_);
    }
    int read_error() const noexcept { return read_error_; }  // errno of the read that failed

    struct Rest {
        bool read_failed = false;
        std::optional<std::uint64_t> undecodable;  // the first undecodable byte's offset, if looked for
    };
    // Reads the input to its end after `from` (within the bytes held, or their end), looking for
    // an undecodable byte when asked to; a read that fails ends it at once.
    Rest read_rest(const char* from, bool look_for_undecodable);

    // Whether the source still holds what was read (a regular file may have changed).
    bool unchanged() { return in_.source_.unchanged(); }

private:
    std::ptrdiff_t read_some(char* into, std::size_t room) noexcept;

    Input& in_;
    std::size_t held_ = 0;  // bytes in the window
    std::size_t next_ = 0;  // the first byte not yet taken
    std::size_t checked_ = 0;  // beyond next_ when a token was cut: how far it holds no end
    std::uint64_t base_ = 0;  // the input offset of the window's first byte
    bool final_ = false;
    int read_error_ = 0;
};

}  // namespace stddev
