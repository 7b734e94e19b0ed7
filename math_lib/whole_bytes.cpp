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

namespace {

// Limbs are assembled from bytes and taken apart into them with shifts, which compilers turn into
// plain loads and stores where the byte order allows: GMP's own import and export of single bytes
// take several times as long.
static_assert(GMP_NAIL_BITS == 0 && GMP_NUMB_BITS % 8 == 0, "limbs of whole bytes expected");
constexpr std::size_t limb_bytes = GMP_NUMB_BITS / 8;

// The number of `count` bytes, least significant first (count <= 8).
std::uint64_t word_of(const unsigned char* bytes, std::size_t count) noexcept {
    std::uint64_t w = 0;
    for (std::size_t i = count; i-- > 0;) w = (w << 8) | bytes[i];
    return w;
}

}  // namespace

std::optional<Whole> Whole::from_magnitude_bytes(bool negative, const unsigned char* bytes,
                                                 std::size_t size) noexcept {
    while (size > 0 && bytes[size - 1] == 0) --size;  // high zero bytes say nothing
    // Refused from the size alone, before a limb is allocated.
    if (size > 0 &&
        (size - 1) * 8 + static_cast<std::size_t>(std::bit_width(bytes[size - 1])) > max_whole_bits)
        return std::nullopt;
    // Up to 128 bits without GMP: the word, or one allocation of the result.
    if (size <= 16) {
        const std::size_t low_bytes = size < 8 ? size : 8;
        return from_wide(negative, word_of(bytes + low_bytes, size - low_bytes), word_of(bytes, low_bytes));
    }
    const std::size_t count = (size + limb_bytes - 1) / limb_bytes;
    mpz_t z;
    mpz_init(z);
    mp_limb_t* limbs = mpz_limbs_write(z, static_cast<mp_size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t first = i * limb_bytes;
        const std::size_t n = size - first < limb_bytes ? size - first : limb_bytes;
        limbs[i] = static_cast<mp_limb_t>(word_of(bytes + first, n));
    }
    const auto n = static_cast<mp_size_t>(count);
    mpz_limbs_finish(z, negative ? -n : n);
    return detail::WholeAccess::adopt(z);
}

std::size_t Whole::magnitude_bytes(unsigned char* out) const noexcept {
    if (is_small()) {
        std::uint64_t m = detail::WholeAccess::magnitude64(*this);
        std::size_t n = 0;
        for (; m != 0; m >>= 8) out[n++] = static_cast<unsigned char>(m);
        return n;
    }
    const detail::WholeAccess::View magnitude(*this, true);
    const mp_limb_t* limbs = mpz_limbs_read(magnitude.get());
    const std::size_t count = mpz_size(magnitude.get());  // at least one limb: not zero
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (std::size_t j = 0; j < limb_bytes; ++j)
            out[n++] = static_cast<unsigned char>(limbs[i] >> (8 * j));
    for (mp_limb_t top = limbs[count - 1]; top != 0; top >>= 8) out[n++] = static_cast<unsigned char>(top);
    return n;
}

}  // namespace math_lib
