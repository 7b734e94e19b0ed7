#pragma once
// Values built from the fuzzer's input, for the targets that run the library on them: every kind,
// numbers of every shape an operation or a text treats apart.

#include <bit>
#include <cstdint>
#include <optional>
#include <variant>

#include "fuzz_bytes.hpp"
#include "math_lib/operations.hpp"

namespace fuzz_support {

// A real of any bit pattern (every NaN, infinities, subnormals, -0.0), a small integral real or a
// quarter, a large integral real; a whole number of one word or a small one; or 2^k less 0 to 3
// (every bit set below the power, at 1), with a sign, for k below `power_bound`: a whole number
// beyond max_whole_bits is 0.
inline math_lib::Number number(Bytes& in, std::uint64_t power_bound) {
    using math_lib::Whole;
    const std::uint64_t kind = in.take(1);
    switch (kind % 7) {
        case 0:
            return std::bit_cast<double>(in.take(8));
        case 1:
            return static_cast<double>(static_cast<std::int8_t>(in.take(1))) / (kind & 0x80 ? 4 : 1);
        case 2:
            return static_cast<double>(static_cast<std::int64_t>(in.take(8)));
        case 3:
            return Whole(static_cast<std::int64_t>(in.take(8)));
        case 4:
            return Whole(int{static_cast<std::int8_t>(in.take(1))});
        default: {
            std::optional<Whole> w = Whole::pow(2, in.take(3) % power_bound);
            if (!w) return Whole(0);
            w = *w - Whole(static_cast<int>(in.take(1) % 4));
            if (kind & 0x80) w = *(Whole(0) - *w);
            return *w;
        }
    }
}

// A Value of any kind, its numbers from number(in, power_bound) and a text from text(in).
template <class MakeText>
math_lib::Value value(Bytes& in, std::uint64_t power_bound, MakeText&& text) {
    using math_lib::Number;
    switch (in.take(1) % 6) {
        case 0:
        case 1:
            return std::visit([](auto&& n) -> math_lib::Value { return n; }, number(in, power_bound));
        case 2:
            return math_lib::Text{text(in)};
        case 3: {
            Number v = number(in, power_bound);
            return math_lib::NatExp(v, number(in, power_bound));
        }
        case 4: {
            Number v = number(in, power_bound);
            return math_lib::Root(v, number(in, power_bound));
        }
        default: {
            Number v = number(in, power_bound);
            Number b = number(in, power_bound);
            // The logarithm's own power, 1.0, now and then, for the notation without one.
            if (in.take(1) % 4 == 0) return math_lib::Logarithm(v, b, 1.0);
            return math_lib::Logarithm(v, b, number(in, power_bound));
        }
    }
}

}  // namespace fuzz_support
