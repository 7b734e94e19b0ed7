#pragma once
// A regular file's bytes from the current offset to its end, mapped read-only from the page cache:
// no copy of its whole pages, and no fresh memory to touch (on these machines the first touch of
// fresh memory costs more than anything else the tool does).

#include <sys/stat.h>

#include <cstddef>

namespace stddev {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Maps what is left to read of the regular file `fd`, with at least `padding` zero bytes after
    // it, and moves the file's offset to the end it had, as reading it would. Only the size taken
    // here is ever read: the file's last partial page is copied, not mapped, since a mapping would
    // show whatever the file holds beyond that size by the time it is read. False, with the offset
    // untouched, where the file cannot be mapped; the caller then reads it.
    bool map(int fd, std::size_t padding) noexcept;
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    // False once the file differs from what was taken: another size, another modification time,
    // or bytes that could no longer be read. Asked after the bytes are used.
    bool unchanged() const noexcept;

private:
    void* area_ = nullptr;
    std::size_t length_ = 0;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1;
    struct stat taken_ {};
    bool short_read_ = false;
};

}  // namespace stddev
