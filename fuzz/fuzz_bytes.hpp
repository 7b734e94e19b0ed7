#pragma once
// The fuzzer's input read as a stream of numbers, for targets that build values from it.

#include <cstddef>
#include <cstdint>

namespace fuzz_support {

// Takes bytes from the front of the input; zeros once it runs out.
struct Bytes {
    const std::uint8_t* p;
    std::size_t left;
    std::uint64_t take(std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            v = (v << 8) | (left ? *p : 0);
            if (left) ++p, --left;
        }
        return v;
    }
};

}  // namespace fuzz_support
