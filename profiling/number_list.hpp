#pragma once
// The numbers read, in input order.

#include <cstddef>
#include <span>

#include "big_buffer.hpp"

namespace stddev {

class NumberList {
public:
    // Room for `more` numbers beyond those held, growing by steps but to no more than `most` in
    // all (what the rest of the input can still hold), so that the list's address space stays
    // close to what the numbers take; false when memory is refused.
    bool make_room(std::size_t more, std::size_t most) noexcept;
    // Where the next number goes; the numbers written from there are counted by `added_until`.
    double* next() noexcept { return data() + count_; }
    void added_until(const double* end) noexcept { count_ = static_cast<std::size_t>(end - data()); }
    void clear() noexcept { count_ = 0; }

    std::size_t size() const noexcept { return count_; }
    std::span<const double> view() const noexcept {
        return {reinterpret_cast<const double*>(storage_.data()), count_};
    }

private:
    double* data() noexcept { return reinterpret_cast<double*>(storage_.data()); }

    BigBuffer storage_;
    std::size_t count_ = 0;
};

}  // namespace stddev
