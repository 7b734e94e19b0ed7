#pragma once
// Anonymous memory that asks for huge pages once it is large: on these machines the first write to
// each 4 KiB page of fresh memory costs more than parsing the bytes in it, and huge pages cut that
// cost.
// Only the pages written take memory; growing keeps the contents without copying them (the
// system moves the pages if it cannot extend them where they are).

#include <cstddef>

namespace stddev {

class BigBuffer {
public:
    BigBuffer() = default;
    BigBuffer(BigBuffer&& o) noexcept : data_(o.data_), capacity_(o.capacity_), released_(o.released_) {
        o.data_ = nullptr;
        o.capacity_ = 0;
        o.released_ = 0;
    }
    BigBuffer& operator=(BigBuffer&&) = delete;
    BigBuffer(const BigBuffer&) = delete;
    BigBuffer& operator=(const BigBuffer&) = delete;
    ~BigBuffer();

    // Makes room for at least `bytes` in all, keeping the contents; false when the system refuses.
    bool reserve(std::size_t bytes) noexcept;
    // Gives back the room beyond `bytes` (rounded up to a page).
    void shrink_to(std::size_t bytes) noexcept;
    char* data() const noexcept { return data_; }
    // Hands the whole huge pages below `end` back to the system (they read as zeros afterwards):
    // memory the system reuses at once for the next pages written, instead of fresh memory.
    void release_before(const char* end) noexcept;
    std::size_t capacity() const noexcept { return capacity_; }

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t released_ = 0;  // bytes from the start already handed back
};

}  // namespace stddev
