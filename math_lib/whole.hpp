// SPDX-License-Identifier: MIT
#pragma once
// Whole numbers of any size (up to a documented bound), exact under +, - and x.

#include <gmp.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace math_lib {

namespace detail {
struct WholeAccess;
}

// The largest whole number the library builds has this many bits (about 1.26 million decimal
// digits). An operation whose whole result would be larger gives no result instead, so that no
// operand makes the library allocate without limit or compute for minutes.
inline constexpr std::size_t max_whole_bits = std::size_t{1} << 22;

// The integer types that stand for whole numbers: not bool, and none of the character types, so
// that summ('1', 2) does not compile instead of quietly adding the code of '1' (49).
template <class T>
concept whole_number_type =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, signed char> &&
    !std::same_as<T, unsigned char> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// An exact integer. Every Whole the library hands out has at most max_whole_bits bits; arithmetic
// that would leave that bound gives no result. A value that fits in 64 bits is held in the Whole
// itself and computed on directly; only a larger one lives on the heap, as a GMP number.
class Whole {
public:
    Whole() noexcept { set_small(0); }
    template <whole_number_type T>
    requires std::signed_integral<T> Whole(T v)
    noexcept {  // NOLINT(google-explicit-constructor): 5 is a whole number
        set_small(static_cast<std::int64_t>(v));
    }
    template <whole_number_type T>
    requires std::unsigned_integral<T> Whole(T v)
    noexcept {  // NOLINT(google-explicit-constructor)
        set_unsigned(static_cast<unsigned long long>(v));
    }
    Whole(const Whole& o) noexcept {
        if (o.is_small())
            copy_words(z_, o.z_);
        else
            mpz_init_set(&z_, &o.z_);
    }
    Whole(Whole&& o) noexcept {
        copy_words(z_, o.z_);
        o.set_small(0);
    }
    Whole& operator=(const Whole& o) noexcept {
        if (this != &o) {
            Whole copy(o);
            swap(copy);
        }
        return *this;
    }
    Whole& operator=(Whole&& o) noexcept {
        swap(o);
        return *this;
    }
    ~Whole() {
        if (!is_small()) mpz_clear(&z_);
    }

    // Reads an optional ASCII sign and decimal digits of any script, with single underscores
    // between two digits, as the written notations spell whole numbers ("-1_000", "\u0661\u0662"),
    // and nothing else (no white space); no result for anything else or for a value beyond the
    // bound.
    [[nodiscard]] static std::optional<Whole> from_decimal(std::string_view text);

    [[nodiscard]] int sign() const noexcept {
        if (!is_small()) return mpz_sgn(&z_);
        const std::int64_t v = small();
        return (v > 0) - (v < 0);
    }
    [[nodiscard]] bool is_zero() const noexcept { return is_small() && small() == 0; }
    // Bits of the magnitude (0 for zero).
    [[nodiscard]] std::size_t bit_length() const noexcept;
    // The nearest real, ties to even; no result beyond the range of reals.
    [[nodiscard]] std::optional<double> to_real() const noexcept;
    // The value when it fits in 64 bits.
    [[nodiscard]] std::optional<std::int64_t> to_int64() const noexcept {
        if (is_small()) return small();
        return std::nullopt;  // a value held by GMP never fits
    }
    // Decimal digits with a leading "-" for negative values.
    [[nodiscard]] std::string to_string() const;

    friend std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept;
    friend std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept;
    friend std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept;
    // base ^ exp for exp >= 0; no result when the power would exceed the bound, decided from the
    // sizes before computing it (only a power within a bit of the bound is computed to tell).
    [[nodiscard]] static std::optional<Whole> pow(const Whole& base, std::uint64_t exp) noexcept;
    // The real nearest to the exact quotient a / b, ties to even (b must not be zero); no result
    // when the quotient lies beyond the range of reals.
    [[nodiscard]] static std::optional<double> divide(const Whole& a, const Whole& b) noexcept;

    [[nodiscard]] friend bool operator==(const Whole& a, const Whole& b) noexcept {
        if (a.is_small() || b.is_small()) return a.is_small() && b.is_small() && a.small() == b.small();
        return mpz_cmp(&a.z_, &b.z_) == 0;
    }
    friend std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept;
    // Exact comparison with a real: the whole number 2^53 + 1 is not equal to the real 2^53.
    // Everything compares unordered with NaN.
    friend std::partial_ordering operator<=>(const Whole& a, double b) noexcept;
    [[nodiscard]] friend bool operator==(const Whole& a, double b) noexcept { return (a <=> b) == 0; }

private:
    friend struct detail::WholeAccess;  // the library's own operations on the value

    // A value of 64 bits is held in the bytes of the GMP fields, with no limbs: GMP itself never
    // leaves its limb pointer null. Every value that fits is held so, which makes each value's form
    // unique: a GMP number here never fits in 64 bits.
    [[nodiscard]] bool is_small() const noexcept { return z_._mp_d == nullptr; }
    [[nodiscard]] std::int64_t small() const noexcept {
        std::int64_t v;
        std::memcpy(&v, &z_, sizeof v);
        return v;
    }
    void set_small(std::int64_t v) noexcept {
        static_assert(sizeof v <= offsetof(__mpz_struct, _mp_d), "the value must fit before the limbs");
        std::memcpy(&z_, &v, sizeof v);
        z_._mp_d = nullptr;
    }
    void swap(Whole& o) noexcept {
        __mpz_struct t;
        copy_words(t, z_);
        copy_words(z_, o.z_);
        copy_words(o.z_, t);
    }
    // The 16 bytes of a value, copied as two words. A value is written as words (or narrower
    // fields), and reading it back as one 16-byte vector would stall the processor on store
    // forwarding in every result's hand-over; the empty asm keeps the compiler from merging them.
    static void copy_words(__mpz_struct& to, const __mpz_struct& from) noexcept {
        static_assert(sizeof(__mpz_struct) == 2 * sizeof(std::uint64_t), "two words expected");
        std::uint64_t low, high;
        std::memcpy(&low, &from, sizeof low);
        std::memcpy(&high, reinterpret_cast<const unsigned char*>(&from) + sizeof low, sizeof high);
        asm("" : "+r"(low), "+r"(high));
        std::memcpy(&to, &low, sizeof low);
        std::memcpy(reinterpret_cast<unsigned char*>(&to) + sizeof low, &high, sizeof high);
    }
    // Takes over limbs from GMP's allocator as this value's GMP number; `size` is negative for a
    // negative value, as GMP keeps it. The fields are joined into words in registers, not read
    // back from where they were stored one by one (see copy_words).
    void hold_limbs(mp_limb_t* limbs, int alloc, int size) noexcept {
        __mpz_struct z;
        z._mp_alloc = alloc;
        z._mp_size = size;
        z._mp_d = limbs;
        copy_words(z_, z);
    }
    // Takes ownership of a GMP value; no result (and the value is cleared) beyond the bound.
    [[nodiscard]] static std::optional<Whole> adopt(mpz_t z) noexcept;
    void set_unsigned(unsigned long long v) noexcept;
    // |value| when it fits in 64 bits.
    [[nodiscard]] std::optional<std::uint64_t> magnitude64() const noexcept {
        if (is_small()) {
            const std::int64_t v = small();
            return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        }
        if (z_._mp_size != 1 && z_._mp_size != -1) return std::nullopt;
        return z_._mp_d[0];
    }
    // The value -(high * 2^64 + low) when negative, else +(high * 2^64 + low): how the arithmetic
    // of two operands of 64-bit magnitude ends, whose results all lie within two limbs.
    [[nodiscard]] static Whole from_limbs(bool negative, std::uint64_t high, std::uint64_t low) noexcept;
    // a + b, or a - b when `subtract`, added on the limbs into a result allocated once.
    [[nodiscard]] static std::optional<Whole> limb_sum(const Whole& a, const Whole& b,
                                                       bool subtract) noexcept;

    __mpz_struct z_{};
};

// The friends above declared once more: an attribute may go on a friend declaration only where it
// is also the definition.
[[nodiscard]] std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] std::partial_ordering operator<=>(const Whole& a, double b) noexcept;

}  // namespace math_lib
