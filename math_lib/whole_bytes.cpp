// A Whole to and from the bytes of its magnitude, for programs that hold numbers of any size in
// binary (Python's int): no decimal text on the way, linear in the size. Bytes, least significant
// first, are the same on every machine, whatever its limb size or byte order.

#include <gmp.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

std::optional<Whole> Whole::from_magnitude_bytes(bool negative, const unsigned char* bytes,
                                                 std::size_t size) noexcept {
    while (size > 0 && bytes[size - 1] == 0) --size;  // high zero bytes say nothing
    if (size == 0) return Whole();
    // Refused from the size alone, before a limb is allocated.
    const std::size_t bits = (size - 1) * 8 + static_cast<std::size_t>(std::bit_width(bytes[size - 1]));
    if (bits > max_whole_bits) return std::nullopt;
    if (bits <= 63) {
        std::uint64_t m = 0;
        for (std::size_t i = size; i-- > 0;) m = (m << 8) | bytes[i];
        const auto v = static_cast<std::int64_t>(m);
        return Whole(negative ? -v : v);
    }
    mpz_t z;
    mpz_init(z);
    mpz_import(z, size, -1, 1, 0, 0, bytes);
    if (negative) mpz_neg(z, z);
    return detail::WholeAccess::adopt(z);  // held small when it fits (-2^63)
}

std::size_t Whole::magnitude_bytes(unsigned char* out) const noexcept {
    if (is_small()) {
        std::uint64_t m = detail::WholeAccess::magnitude64(*this);
        std::size_t n = 0;
        for (; m != 0; m >>= 8) out[n++] = static_cast<unsigned char>(m);
        return n;
    }
    const detail::WholeAccess::View magnitude(*this, true);
    std::size_t n = 0;
    mpz_export(out, &n, -1, 1, 0, 0, magnitude.get());
    return n;
}

}  // namespace math_lib
