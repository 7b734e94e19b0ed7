#include "big_buffer.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace stddev {

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

// Below this size, huge pages gain nothing: the one fault of a huge page costs more than the few
// small ones it saves.
constexpr std::size_t huge_pages_from = 2 * huge_page;

// Small buffers to whole small pages, large ones to whole huge pages.
std::size_t round_up(std::size_t bytes) noexcept {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t unit = bytes < huge_pages_from ? page : huge_page;
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

BigBuffer::~BigBuffer() {
    if (data_ != nullptr) munmap(data_, capacity_);
}

bool BigBuffer::reserve(std::size_t bytes) noexcept {
    if (bytes <= capacity_) return true;
    const std::size_t length = round_up(bytes);
    void* p;
    if (data_ == nullptr || (capacity_ < huge_pages_from && length >= huge_pages_from)) {
        // Fresh, so that a large buffer is laid out for huge pages from its start: the few small
        // pages of a buffer that was small are copied over.
        p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED && length >= huge_pages_from) madvise(p, length, MADV_HUGEPAGE);
        if (p != MAP_FAILED && data_ != nullptr) {
            std::memcpy(p, data_, capacity_);
            munmap(data_, capacity_);
            released_ = 0;
        }
    } else {
        p = mremap(data_, capacity_, length, MREMAP_MAYMOVE);  // moves page tables, copies nothing
        if (p != MAP_FAILED && length >= huge_pages_from) madvise(p, length, MADV_HUGEPAGE);
    }
    if (p == MAP_FAILED) return false;
    data_ = static_cast<char*>(p);
    capacity_ = length;
    return true;
}

void BigBuffer::shrink_to(std::size_t bytes) noexcept {
    const std::size_t length = round_up(bytes);
    if (data_ == nullptr || length >= capacity_) return;
    if (length == 0) {
        munmap(data_, capacity_);
        data_ = nullptr;
        capacity_ = released_ = 0;
        return;
    }
    // Shrinking in place never moves the mapping.
    if (mremap(data_, capacity_, length, 0) == MAP_FAILED) return;
    capacity_ = length;
    if (released_ > length) released_ = length;
}

void BigBuffer::release_before(const char* end) noexcept {
    if (data_ == nullptr || end <= data_) return;
    const std::size_t upto = static_cast<std::size_t>(end - data_) / huge_page * huge_page;
    if (upto <= released_) return;
    madvise(data_ + released_, upto - released_, MADV_DONTNEED);
    released_ = upto;
}

}  // namespace stddev
