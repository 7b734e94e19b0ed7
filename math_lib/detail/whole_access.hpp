// SPDX-License-Identifier: MIT
#pragma once
// A large Whole holds GMP limbs: this is where its form is known, for Whole's own files alone (its
// arithmetic, its rounding, its reading, its factorial). GMP is reached through its documented
// interface only: views of the limbs by mpz_roinit_n, and mpn_* writing into the Whole's limbs.
// Kept out of Whole's public face: a caller handing in a GMP value could break the whole-number
// bound, and a program built on the library needs no GMP header.

#include <gmp.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

struct WholeAccess {
    // A large value's limbs are at `large_`, allocated with std::malloc, and its word is its signed
    // limb count (negative for a negative value, as GMP keeps it).
    [[nodiscard]] static int size(const Whole& w) noexcept { return static_cast<int>(w.word_); }
    [[nodiscard]] static mp_limb_t* limbs(const Whole& w) noexcept {
        return static_cast<mp_limb_t*>(w.large_);
    }
    // Makes w (small or empty) own `limbs` as the GMP number of `size` limbs.
    static void hold(Whole& w, mp_limb_t* limbs, int size) noexcept {
        w.word_ = size;
        w.large_ = limbs;
    }
    // Limbs for a large value, from the allocator that Whole's destructor frees them with.
    [[nodiscard]] static mp_limb_t* allocate(std::size_t count) noexcept;
    // `limbs` (from allocate) resized to `count`, in place where the allocator can; their first
    // limbs kept up to the smaller count.
    [[nodiscard]] static mp_limb_t* reallocate(mp_limb_t* limbs, std::size_t count) noexcept;
    [[nodiscard]] static bool is_small(const Whole& w) noexcept { return w.is_small(); }
    [[nodiscard]] static std::int64_t small(const Whole& w) noexcept { return w.word_; }

    // Limbs of this target's GMP that a 64-bit magnitude takes at most.
    static constexpr int limbs_of_64_bits = 64 / GMP_NUMB_BITS;
    static_assert(limbs_of_64_bits * GMP_NUMB_BITS == 64, "limbs of 32 or 64 bits expected");

    // The magnitude of `count` limbs when it fits in 64 bits, else 0 (which `count` limbs of a
    // large value never are).
    [[nodiscard]] static std::uint64_t magnitude64(const mp_limb_t* limbs, int count) noexcept {
        if (count > limbs_of_64_bits) return 0;
        std::uint64_t m = 0;
        for (int i = count; i-- > 0;) m = (GMP_NUMB_BITS < 64 ? m << (GMP_NUMB_BITS % 64) : 0) | limbs[i];
        return m;
    }
    // |w| when it fits in 64 bits, else 0, which no large value is. A plain word, not an optional:
    // GCC hands an optional over through memory, and reading it back stalls.
    [[nodiscard]] static std::uint64_t magnitude64(const Whole& w) noexcept {
        if (w.is_small())
            return w.word_ < 0 ? 0 - static_cast<std::uint64_t>(w.word_)
                               : static_cast<std::uint64_t>(w.word_);
        return magnitude64(limbs(w), std::abs(size(w)));
    }

    // A read-only GMP view of a Whole's value (or of its magnitude), without copying it: a small
    // value is laid out in limbs here. Lives no longer than the Whole.
    class View {
    public:
        explicit View(const Whole& w, bool magnitude = false) noexcept {
            if (!w.is_small()) {
                limbs_ = WholeAccess::limbs(w);
                count_ = std::abs(size(w));
                negative_ = size(w) < 0 && !magnitude;
                return;
            }
            std::uint64_t m = magnitude64(w);
            while (m != 0) {
                small_[count_++] = static_cast<mp_limb_t>(m);
                m = GMP_NUMB_BITS < 64 ? m >> (GMP_NUMB_BITS % 64) : 0;
            }
            negative_ = w.word_ < 0 && !magnitude;
        }
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        // As a GMP integer, for the mpz_* functions that read one.
        [[nodiscard]] mpz_srcptr get() const noexcept {
            return mpz_roinit_n(view_, limbs(), negative_ ? -count_ : count_);
        }
        // The magnitude's limbs, the least significant first, and how many there are: read off the
        // Whole, with no call.
        [[nodiscard]] const mp_limb_t* limbs() const noexcept { return limbs_ != nullptr ? limbs_ : small_; }
        [[nodiscard]] mp_size_t count() const noexcept { return count_; }
        [[nodiscard]] bool negative() const noexcept { return negative_; }

    private:
        mp_limb_t small_[limbs_of_64_bits];  // set only for a small value
        const mp_limb_t* limbs_ = nullptr;  // a large value's own
        mp_size_t count_ = 0;
        bool negative_ = false;
        mutable mpz_t view_;
    };

    // Multiplies the `count` limbs at `limbs` by 2^shift where they lie, in a buffer that has room
    // for count + shift / GMP_NUMB_BITS + 1 limbs; gives the new count.
    [[nodiscard]] static mp_size_t shift_up(mp_limb_t* limbs, mp_size_t count, std::uint64_t shift) noexcept {
        const auto whole_limbs = static_cast<mp_size_t>(shift / GMP_NUMB_BITS);
        const auto bits = static_cast<unsigned>(shift % GMP_NUMB_BITS);
        if (bits != 0) {
            limbs[count + whole_limbs] = mpn_lshift(limbs + whole_limbs, limbs, count, bits);
            ++count;
        } else if (whole_limbs != 0) {
            mpn_copyd(limbs + whole_limbs, limbs, count);
        }
        std::fill(limbs, limbs + whole_limbs, mp_limb_t{0});
        return count + whole_limbs;
    }

    // A value of `count` limbs (at most 64 bits' worth is held small), negative when `negative`,
    // from limbs that the Whole takes over or frees; no result beyond the bound. Leading zero limbs
    // are dropped.
    [[nodiscard]] static std::optional<Whole> take(mp_limb_t* limbs, mp_size_t count, bool negative) noexcept;
    // -(high * 2^64 + low) when negative, else +(high * 2^64 + low).
    [[nodiscard]] static Whole wide(bool negative, std::uint64_t high, std::uint64_t low) noexcept {
        return Whole::from_wide(negative, high, low);
    }

    // The value of z, which is cleared; no result beyond the bound.
    [[nodiscard]] static std::optional<Whole> adopt(mpz_ptr z) noexcept;
};

}  // namespace math_lib::detail
