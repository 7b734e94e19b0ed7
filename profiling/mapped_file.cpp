#include "mapped_file.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace stddev {

MappedFile::~MappedFile() {
    if (area_ != nullptr) munmap(area_, length_);
}

namespace {

// Reads `size` bytes at `offset` into `out`; false if the file ends sooner or cannot be read.
bool read_exactly(int fd, char* out, std::size_t size, off_t offset) noexcept {
    while (size != 0) {
        const ssize_t got = pread(fd, out, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

}  // namespace

bool MappedFile::map(int fd, std::size_t padding) noexcept {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    const std::size_t file_size = static_cast<std::size_t>(st.st_size);
    if (offset < 0 || static_cast<std::size_t>(offset) >= file_size) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto round_up = [page](std::size_t n) { return (n + page - 1) / page * page; };
    const std::size_t start = static_cast<std::size_t>(offset) / page * page;
    const std::size_t whole_pages_end = file_size / page * page > start ? file_size / page * page : start;
    // Zero pages reserved for the whole, so that the padding is readable whatever the file's size;
    // the file's whole pages are mapped over the start of them, its last partial page copied after.
    const std::size_t length = round_up(file_size - start + padding);
    void* const area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED) return false;
    char* const base = static_cast<char*>(area);
    const auto give_up = [&] {
        munmap(area, length);
        return false;
    };
    if (whole_pages_end > start &&
        mmap(base, whole_pages_end - start, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd,
             static_cast<off_t>(start)) == MAP_FAILED)
        return give_up();
    const std::size_t tail = file_size - whole_pages_end;
    if (tail != 0) {
        char* const at = base + (whole_pages_end - start);
        if (mprotect(at, length - (whole_pages_end - start), PROT_READ | PROT_WRITE) != 0) return give_up();
        // A file that ends sooner than it said has changed: told by unchanged(), after the scan.
        short_read_ = !read_exactly(fd, at, tail, static_cast<off_t>(whole_pages_end));
    }
    if (lseek(fd, static_cast<off_t>(file_size), SEEK_SET) < 0) return give_up();
    area_ = area;
    length_ = length;
    data_ = base + (static_cast<std::size_t>(offset) - start);
    size_ = file_size - static_cast<std::size_t>(offset);
    fd_ = fd;
    taken_ = st;
    return true;
}

bool MappedFile::unchanged() const noexcept {
    if (area_ == nullptr) return true;
    struct stat now {};
    return !short_read_ && fstat(fd_, &now) == 0 && now.st_size == taken_.st_size &&
           now.st_mtim.tv_sec == taken_.st_mtim.tv_sec && now.st_mtim.tv_nsec == taken_.st_mtim.tv_nsec;
}

}  // namespace stddev
