#include "mapped_file.hpp"

#include <sys/mman.h>
#include <unistd.h>

namespace stddev {

MappedFile::~MappedFile() {
    if (area_ != nullptr) munmap(area_, length_);
}

bool MappedFile::map(int fd, std::size_t file_size, std::size_t padding) noexcept {
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    if (offset < 0 || static_cast<std::size_t>(offset) >= file_size) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t start = static_cast<std::size_t>(offset) / page * page;
    const std::size_t mapped = file_size - start;
    // Zero pages reserved after the file's last page, so that the padding is readable whatever the
    // file's size; the file is mapped over the start of them.
    const std::size_t length = (mapped + padding + page - 1) / page * page;
    void* area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED) return false;
    if (mmap(area, mapped, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd,
             static_cast<off_t>(start)) == MAP_FAILED ||
        lseek(fd, static_cast<off_t>(file_size), SEEK_SET) < 0) {
        munmap(area, length);
        return false;
    }
    area_ = area;
    length_ = length;
    data_ = static_cast<const char*>(area) + (static_cast<std::size_t>(offset) - start);
    size_ = file_size - static_cast<std::size_t>(offset);
    return true;
}

}  // namespace stddev
