#include "number_list.hpp"

#include <algorithm>

namespace stddev {

namespace {

// The step by which a long list grows. Growing copies nothing, so a small step costs only a
// system call.
constexpr std::size_t growth_step = std::size_t{16} << 20;

}  // namespace

bool NumberList::make_room(std::size_t more, std::size_t most) noexcept {
    const std::size_t needed = (count_ + more) * sizeof(double);
    if (needed <= storage_.capacity()) return true;
    const std::size_t bound = std::max(most * sizeof(double), needed);
    return storage_.reserve(std::min(std::max(needed, storage_.capacity() + growth_step), bound));
}

}  // namespace stddev
