// A Whole to and from the digits of its magnitude in a base 2^k (k from 1 to 32), each digit in a
// 32-bit word: how CPython holds an int (30-bit digits), packed straight into the limbs and back,
// without bytes on the way.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

namespace {

using detail::WholeAccess;

constexpr unsigned limb_bits = GMP_NUMB_BITS;
static_assert(GMP_NAIL_BITS == 0 && (limb_bits == 32 || limb_bits == 64), "limbs of 32 or 64 bits expected");

constexpr std::uint64_t low_bits(unsigned n) noexcept {
    return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// v moved `shift` bits up (down for a negative shift), the bits beyond 64 dropped.
template <long shift>
constexpr std::uint64_t placed(std::uint64_t v) noexcept {
    if constexpr (shift >= 64 || shift <= -64)
        return 0;
    else if constexpr (shift >= 0)
        return v << shift;
    else
        return v >> -shift;
}

// Digits of D bits and limbs meet at a boundary every lcm(D, limb_bits) bits: such a block (32
// digits of 30 bits in 15 limbs of 64) converts with every shift known at compile time, which is
// most of the time a large int takes to cross. The rest goes digit by digit.
template <unsigned D>
struct Block {
    static constexpr unsigned bits = std::lcm(D, limb_bits);
    static constexpr std::size_t digits = bits / D;
    static constexpr std::size_t limbs = bits / limb_bits;

    // Limb I of the block: the digits that overlap it.
    template <std::size_t I, std::size_t first, std::size_t... k>
    static mp_limb_t limb(const std::uint32_t* d, std::index_sequence<k...>) noexcept {
        constexpr std::uint64_t mask = low_bits(D);
        return static_cast<mp_limb_t>(
            (placed<static_cast<long>((first + k) * D) - static_cast<long>(I * limb_bits)>(d[first + k] &
                                                                                           mask) |
             ...));
    }
    template <std::size_t... I>
    static void to_limbs(const std::uint32_t* d, mp_limb_t* out, std::index_sequence<I...>) noexcept {
        ((out[I] = limb<I, I * limb_bits / D>(
              d, std::make_index_sequence<((I + 1) * limb_bits - 1) / D - I * limb_bits / D + 1>{})),
         ...);
    }
    // Digit I of the block: the limbs that overlap it.
    template <std::size_t I, std::size_t first, std::size_t... k>
    static std::uint32_t digit(const mp_limb_t* l, std::index_sequence<k...>) noexcept {
        return static_cast<std::uint32_t>(
            (placed<static_cast<long>((first + k) * limb_bits) - static_cast<long>(I * D)>(l[first + k]) |
             ...) &
            low_bits(D));
    }
    template <std::size_t... I>
    static void to_digits(const mp_limb_t* l, std::uint32_t* out, std::index_sequence<I...>) noexcept {
        ((out[I] = digit<I, I * D / limb_bits>(
              l, std::make_index_sequence<((I + 1) * D - 1) / limb_bits - I * D / limb_bits + 1>{})),
         ...);
    }
};

// The digits of CPython's ints; any other size takes the loops alone.
constexpr unsigned block_digit_bits = 30;

}  // namespace

namespace {

// The limbs a value of `count` digits takes, a top digit's high zeros included.
constexpr std::size_t limbs_for(std::size_t count, unsigned digit_bits) noexcept {
    return (count * digit_bits + limb_bits - 1) / limb_bits;
}

// Whether `count` digits, the top one not zero, are beyond the bound: told from the size alone,
// before a limb is allocated.
bool beyond_bound(const std::uint32_t* digits, std::size_t count, unsigned digit_bits) noexcept {
    const auto top = static_cast<std::uint32_t>(digits[count - 1] & low_bits(digit_bits));
    return count - 1 > max_whole_bits / digit_bits ||
           (count - 1) * digit_bits + static_cast<std::size_t>(std::bit_width(top)) > max_whole_bits;
}

// Packs `count` digits into limbs_for(count, digit_bits) limbs; gives the number written.
mp_size_t pack(const std::uint32_t* digits, std::size_t count, unsigned digit_bits,
               mp_limb_t* limbs) noexcept {
    const std::uint64_t digit_mask = low_bits(digit_bits);
    std::size_t i = 0;
    std::size_t n = 0;
    if (digit_bits == block_digit_bits) {
        using B = Block<block_digit_bits>;
        for (; i + B::digits <= count; i += B::digits, n += B::limbs)
            B::to_limbs(digits + i, limbs + n, std::make_index_sequence<B::limbs>{});
    }
    std::uint64_t acc = 0;  // fewer than limb_bits bits, waiting for the next digit
    unsigned acc_bits = 0;
    for (; i < count; ++i) {
        const std::uint64_t d = digits[i] & digit_mask;
        if (acc_bits + digit_bits >= limb_bits) {
            // The digit completes a limb; what of it does not fit starts the next one.
            limbs[n++] = static_cast<mp_limb_t>((acc | (d << acc_bits)) & low_bits(limb_bits));
            acc = d >> (limb_bits - acc_bits);
            acc_bits = acc_bits + digit_bits - limb_bits;
        } else {
            acc |= d << acc_bits;
            acc_bits += digit_bits;
        }
    }
    if (acc_bits > 0) limbs[n++] = static_cast<mp_limb_t>(acc);
    return static_cast<mp_size_t>(n);
}

// `count` without the high zero digits, which say nothing.
std::size_t significant(const std::uint32_t* digits, std::size_t count, unsigned digit_bits) noexcept {
    const std::uint64_t digit_mask = low_bits(digit_bits);
    while (count > 0 && (digits[count - 1] & digit_mask) == 0) --count;
    return count;
}

}  // namespace

std::optional<Whole> Whole::from_magnitude_digits(bool negative, const std::uint32_t* digits,
                                                  std::size_t count, unsigned digit_bits) noexcept {
    if (digit_bits == 0 || digit_bits > 32) return std::nullopt;
    count = significant(digits, count, digit_bits);
    if (count == 0) return Whole();
    if (beyond_bound(digits, count, digit_bits)) return std::nullopt;
    mp_limb_t* limbs = WholeAccess::allocate(limbs_for(count, digit_bits));
    return WholeAccess::take(limbs, pack(digits, count, digit_bits, limbs), negative);  // drops zero limbs
}

bool Whole::assign_magnitude_digits(bool negative, const std::uint32_t* digits, std::size_t count,
                                    unsigned digit_bits) noexcept {
    if (digit_bits == 0 || digit_bits > 32) return false;
    count = significant(digits, count, digit_bits);
    if (count != 0 && beyond_bound(digits, count, digit_bits)) return false;
    const std::size_t limb_count = limbs_for(count, digit_bits);
    if (is_small() || limb_count <= static_cast<std::size_t>(WholeAccess::limbs_of_64_bits)) {
        // Nothing to reuse, or a value that may be held small: the usual way.
        *this = *from_magnitude_digits(negative, digits, count, digit_bits);
        return true;
    }
    // The limbs this Whole holds, resized where they lie when the allocator can: no new block, so
    // a caller converting ints of one size again and again allocates and frees nothing.
    // A limb more, for the carry of a sum added in place (Whole::add).
    mp_limb_t* limbs = WholeAccess::reallocate(WholeAccess::limbs(*this), limb_count + 1);
    large_ = nullptr;  // held by `limbs` until take() gives them back
    word_ = 0;
    *this = *WholeAccess::take(limbs, pack(digits, count, digit_bits, limbs), negative);
    return true;
}

std::size_t Whole::magnitude_digits(std::uint32_t* out, unsigned digit_bits) const noexcept {
    if (digit_bits == 0 || digit_bits > 32) return 0;
    const std::uint64_t digit_mask = low_bits(digit_bits);
    std::size_t n = 0;
    if (is_small()) {
        for (std::uint64_t m = WholeAccess::magnitude64(*this); m != 0; m >>= digit_bits)
            out[n++] = static_cast<std::uint32_t>(m & digit_mask);
        return n;
    }
    // The top limb's high zero bits would make zero digits beyond the room given: none is written.
    const std::size_t room = magnitude_digit_count(digit_bits);
    const mp_limb_t* limbs = WholeAccess::limbs(*this);
    const auto count = static_cast<std::size_t>(std::abs(WholeAccess::size(*this)));
    std::size_t i = 0;
    if (digit_bits == block_digit_bits) {
        using B = Block<block_digit_bits>;
        for (; i + B::limbs <= count && n + B::digits <= room; i += B::limbs, n += B::digits)
            B::to_digits(limbs + i, out + n, std::make_index_sequence<B::digits>{});
    }
    std::uint64_t acc = 0;  // fewer than digit_bits bits of the next digit
    unsigned acc_bits = 0;
    for (; i < count; ++i) {
        const std::uint64_t limb = limbs[i];
        unsigned used = 0;  // bits of the limb taken
        // The waiting bits and the limb's first ones make a digit; then whole digits of the limb.
        while (limb_bits - used >= digit_bits - acc_bits && n < room) {
            const unsigned take = digit_bits - acc_bits;
            out[n++] = static_cast<std::uint32_t>(acc | (((limb >> used) & low_bits(take)) << acc_bits));
            used += take;
            acc = 0;
            acc_bits = 0;
        }
        if (used < limb_bits) {
            acc = limb >> used;
            acc_bits = limb_bits - used;
        }
    }
    if (acc_bits > 0 && n < room) out[n++] = static_cast<std::uint32_t>(acc);
    return n;
}

}  // namespace math_lib
