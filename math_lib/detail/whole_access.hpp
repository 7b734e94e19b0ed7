// SPDX-License-Identifier: MIT
#pragma once
// The GMP value of a Whole, for the library's own operations that GMP does best (big arithmetic,
// factorial, conversion of an integral real). Kept out of Whole's public face: a caller handing in
// a GMP value could break the whole-number bound.

#include <cstdlib>
#include <optional>

#include "math_lib/whole.hpp"

namespace math_lib::detail {

struct WholeAccess {
    // A read-only GMP view of a Whole's value (or of its magnitude), without copying it: a value
    // held in the Whole itself is laid out in one limb here. Lives no longer than the Whole.
    class View {
    public:
        explicit View(const Whole& w, bool magnitude = false) noexcept {
            static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t), "64-bit limbs expected");
            if (!w.is_small()) {
                if (!magnitude) {
                    p_ = &w.z_;
                    return;
                }
                local_ = w.z_;
                local_._mp_size = std::abs(local_._mp_size);
                p_ = &local_;
                return;
            }
            const std::int64_t v = w.small();
            limb_ = *w.magnitude64();
            const int size = v == 0 ? 0 : (v < 0 && !magnitude) ? -1 : 1;
            local_ = __mpz_struct{0, size, &limb_};  // laid out as GMP's MPZ_ROINIT_N: read-only
            p_ = &local_;
        }
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        [[nodiscard]] mpz_srcptr get() const noexcept { return p_; }

    private:
        // Set only where a view needs them.
        mp_limb_t limb_;
        __mpz_struct local_;
        mpz_srcptr p_;
    };

    // Takes ownership of z; no result (and z is cleared) beyond the bound.
    [[nodiscard]] static std::optional<Whole> adopt(mpz_t z) noexcept { return Whole::adopt(z); }
    [[nodiscard]] static std::optional<std::uint64_t> magnitude64(const Whole& w) noexcept {
        return w.magnitude64();
    }
    [[nodiscard]] static Whole from_limbs(bool negative, std::uint64_t high, std::uint64_t low) noexcept {
        return Whole::from_limbs(negative, high, low);
    }
};

}  // namespace math_lib::detail
