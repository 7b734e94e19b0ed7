#pragma once
// A regular file's bytes from the current offset to its end, mapped read-only from the page cache:
// no copy, and no fresh memory to touch (on these machines the first touch of fresh memory costs
// more than anything else the tool does).

#include <cstddef>

namespace stddev {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(MappedFile&& o) noexcept : area_(o.area_), length_(o.length_), data_(o.data_), size_(o.size_) {
        o.area_ = nullptr;
        o.length_ = o.size_ = 0;
        o.data_ = nullptr;
    }
    MappedFile& operator=(MappedFile&&) = delete;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Maps what is left to read of the regular file `fd` of `file_size` bytes, with at least
    // `padding` readable bytes after it, and moves the file's offset to its end, as reading it
    // would. False, with the offset untouched, where the file cannot be mapped; the caller then
    // reads it.
    bool map(int fd, std::size_t file_size, std::size_t padding) noexcept;
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }

private:
    void* area_ = nullptr;
    std::size_t length_ = 0;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace stddev
