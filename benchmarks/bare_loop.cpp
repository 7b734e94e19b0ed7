// The yardstick: read all of standard input into memory, convert each token with from_chars, sum
// the values and their squares. No checks beyond what from_chars does; stddev is timed against it.
// Its reading is as fast as stddev's (huge pages), so the comparison measures the rest.

#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

char* reserve(char* old, std::size_t old_size, std::size_t size) {
    void* p =
        old ? mremap(old, old_size, size, MREMAP_MAYMOVE)
            : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) std::_Exit(2);
    madvise(p, size, MADV_HUGEPAGE);
    return static_cast<char*>(p);
}

}  // namespace

int main() {
    std::size_t capacity = std::size_t{64} << 20, size = 0;
    char* data = reserve(nullptr, 0, capacity);
    for (;;) {
        if (size == capacity) {
            data = reserve(data, capacity, 2 * capacity);
            capacity *= 2;
        }
        const ssize_t got = read(0, data + size, capacity - size);
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
    }
    const char* p = data;
    const char* end = data + size;
    double sum = 0, sum_sq = 0;
    long n = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
        if (p == end) break;
        double x;
        const auto r = std::from_chars(p, end, x);
        if (r.ec != std::errc()) return 1;
        p = r.ptr;
        sum += x;
        sum_sq += x * x;
        ++n;
    }
    const double mean = sum / static_cast<double>(n);
    std::printf("%.17g\n",
                std::sqrt((sum_sq - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1)));
    return 0;
}
