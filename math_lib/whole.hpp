// SPDX-License-Identifier: MIT
#pragma once
// Whole numbers of any size (up to a documented bound), exact under +, - and x.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "math_lib/api.hpp"

namespace math_lib {

namespace detail {
struct WholeAccess;
}

// The largest whole number the library builds has this many bits: 2^4194304 - 1 (about 1.26 million
// decimal digits), and -(2^4194304 - 1) the least. An operation whose whole result would be larger
// gives no result instead, so that no operand makes the library allocate without limit or compute
// for minutes.
inline constexpr std::size_t max_whole_bits = std::size_t{1} << 22;

#if defined(__SIZEOF_INT128__)
// The compiler's 128-bit integers, named once: they stand for whole numbers too, all 128 bits
// kept, also where the standard library does not count them as integral (-std=c++20 rather than
// gnu++20).
__extension__ typedef __int128 whole_int128;
__extension__ typedef unsigned __int128 whole_uint128;
#endif

// The integer types that stand for whole numbers: not bool, and none of the character types, so
// that summ('1', 2) does not compile instead of quietly adding the code of '1' (49).
template <class T>
concept whole_number_type = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                             !std::same_as<T, signed char> && !std::same_as<T, unsigned char> &&
                             !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                             !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
#if defined(__SIZEOF_INT128__)
                            || std::same_as<T, whole_int128> || std::same_as<T, whole_uint128>
#endif
    ;

// An exact integer. Every Whole the library hands out has at most max_whole_bits bits; arithmetic
// that would leave that bound gives no result. A value that fits in 64 bits is held in the Whole
// itself and computed on directly; only a larger one lives on the heap, held by the library.
class Whole {
public:
    Whole() noexcept = default;
    template <whole_number_type T>
    Whole(T v) noexcept {  // NOLINT(google-explicit-constructor): 5 is a whole number
        if (fits_word(v))
            word_ = static_cast<std::int64_t>(v);
        else
            set_beyond_word(v);
    }
    Whole(const Whole& o) noexcept : word_(o.word_) {
        if (!o.is_small()) copy_large(o);
    }
    Whole(Whole&& o) noexcept : word_(o.word_), large_(o.large_) {
        o.word_ = 0;
        o.large_ = nullptr;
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
        if (!is_small()) release();
    }

    // Reads an optional ASCII sign and decimal digits of any script, with single underscores
    // between two digits, as the written notations spell whole numbers ("-1_000", "\u0661\u0662"),
    // and nothing else (no white space); no result for anything else or for a value beyond the
    // bound.
    [[nodiscard]] MATH_LIB_API static std::optional<Whole> from_decimal(std::string_view text);

    // The word of a large value has the value's sign too.
    [[nodiscard]] int sign() const noexcept { return (word_ > 0) - (word_ < 0); }
    [[nodiscard]] bool is_zero() const noexcept { return is_small() && word_ == 0; }
    // Bits of the magnitude (0 for zero).
    [[nodiscard]] MATH_LIB_API std::size_t bit_length() const noexcept;
    // The nearest real, ties to even; no result beyond the range of reals.
    [[nodiscard]] MATH_LIB_API std::optional<double> to_real() const noexcept;
    // The value when it fits in 64 bits.
    [[nodiscard]] std::optional<std::int64_t> to_int64() const noexcept {
        if (is_small()) return word_;
        return std::nullopt;  // a large value never fits
    }
    // Decimal digits with a leading "-" for negative values.
    [[nodiscard]] MATH_LIB_API std::string to_string() const;

    // The value -magnitude when `negative`, else +magnitude, the magnitude given as `size` bytes,
    // least significant first, as a program holds a number of any size in binary (Python's
    // int.to_bytes(n, "little")); high zero bytes are allowed. No result beyond the bound.
    [[nodiscard]] MATH_LIB_API static std::optional<Whole> from_magnitude_bytes(bool negative,
                                                                                const unsigned char* bytes,
                                                                                std::size_t size) noexcept;
    // Writes the bytes of |value|, least significant first and without high zero bytes, to `out`,
    // which has room for magnitude_size() of them; gives their number (0 for zero). The sign is
    // sign(). The bytes are the same on every machine.
    [[nodiscard]] std::size_t magnitude_size() const noexcept { return (bit_length() + 7) / 8; }
    MATH_LIB_API std::size_t magnitude_bytes(unsigned char* out) const noexcept;
    // The same in digits of `digit_bits` bits (1 to 32), each in a word of its own, least
    // significant first, as CPython holds an int (30-bit digits): no bytes on the way. Bits of a
    // word above digit_bits are ignored; high zero digits are allowed. No result beyond the bound
    // or for digit_bits outside 1 to 32.
    [[nodiscard]] MATH_LIB_API static std::optional<Whole> from_magnitude_digits(
        bool negative, const std::uint32_t* digits, std::size_t count, unsigned digit_bits) noexcept;
    // Makes this Whole the value from_magnitude_digits gives, reusing the heap block that a large
    // value here holds (resized in place where the allocator can): a program converting many
    // large ints one after another, keeping one Whole for them, allocates and frees nothing per
    // int. False, and the value left as it was, where from_magnitude_digits gives no result.
    MATH_LIB_API bool assign_magnitude_digits(bool negative, const std::uint32_t* digits, std::size_t count,
                                              unsigned digit_bits) noexcept;
    // Writes the digits of |value| in base 2^digit_bits, least significant first and without high
    // zero digits, to `out`, which has room for magnitude_digit_count(digit_bits) of them; gives
    // their number (0 for zero, and for digit_bits outside 1 to 32).
    [[nodiscard]] std::size_t magnitude_digit_count(unsigned digit_bits) const noexcept {
        return digit_bits == 0 ? 0 : (bit_length() + digit_bits - 1) / digit_bits;
    }
    MATH_LIB_API std::size_t magnitude_digits(std::uint32_t* out, unsigned digit_bits) const noexcept;

    // *this + b and *this - b into this Whole, in the heap block it holds when the result fits
    // there or the allocator can widen it where it lies: a program summing large values into one
    // Whole allocates and frees nothing per sum. The same values as + and -; false, and the value
    // left as it was, where they give no result.
    MATH_LIB_API bool add(const Whole& b) noexcept;
    MATH_LIB_API bool subtract(const Whole& b) noexcept;

    friend std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept;
    friend std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept;
    friend std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept;
    // base ^ exp for exp >= 0; no result when the power would exceed the bound, decided from the
    // sizes before computing it (only a power within a bit of the bound is computed to tell).
    [[nodiscard]] MATH_LIB_API static std::optional<Whole> pow(const Whole& base, std::uint64_t exp) noexcept;
    // The real nearest to the exact quotient a / b, ties to even (b must not be zero); no result
    // when the quotient lies beyond the range of reals.
    [[nodiscard]] MATH_LIB_API static std::optional<double> divide(const Whole& a, const Whole& b) noexcept;

    [[nodiscard]] friend bool operator==(const Whole& a, const Whole& b) noexcept {
        // A small value never equals a large one (each value has one form).
        if (a.is_small() || b.is_small()) return a.large_ == b.large_ && a.word_ == b.word_;
        return (a <=> b) == 0;
    }
    friend std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept;
    // Exact comparison with every integer type, in both orders, with no real on the way: the whole
    // 2^53 + 1 is not equal to the integer 2^53. (Without these, an int64_t would convert to the
    // real first, which is closer to it than a Whole.)
    template <whole_number_type T>
    [[nodiscard]] friend std::strong_ordering operator<=>(const Whole& a, T b) noexcept {
        if (a.is_small() && fits_word(b)) return a.word_ <=> static_cast<std::int64_t>(b);
        return a <=> Whole(b);
    }
    template <whole_number_type T>
    [[nodiscard]] friend bool operator==(const Whole& a, T b) noexcept {
        // Each value has one form: a small Whole equals only what fits the word, and a large one
        // only what does not.
        if (a.is_small() || fits_word(b))
            return a.is_small() && fits_word(b) && a.word_ == static_cast<std::int64_t>(b);
        return (a <=> Whole(b)) == 0;
    }
    // Exact comparison with a real: the whole number 2^53 + 1 is not equal to the real 2^53.
    // Everything compares unordered with NaN.
    friend std::partial_ordering operator<=>(const Whole& a, double b) noexcept;
    [[nodiscard]] friend bool operator==(const Whole& a, double b) noexcept { return (a <=> b) == 0; }

private:
    friend struct detail::WholeAccess;  // how the library's other files reach a large value

    // A value that fits in 64 bits is word_ itself, with no heap part. A larger one is held by the
    // library at large_, which this Whole owns, and word_ describes it (in the sources), with
    // the value's sign. Every value that fits is held small, which makes each value's form unique.
    [[nodiscard]] bool is_small() const noexcept { return large_ == nullptr; }
    void swap(Whole& o) noexcept {
        const std::int64_t word = word_;
        void* large = large_;
        word_ = o.word_;
        large_ = o.large_;
        o.word_ = word;
        o.large_ = large;
    }
    // Whether an integer is held in the word: the range of std::int64_t.
    template <whole_number_type T>
    [[nodiscard]] static constexpr bool fits_word(T v) noexcept {
        constexpr bool is_signed = static_cast<T>(-1) < static_cast<T>(0);
        if constexpr (sizeof(T) < sizeof(std::int64_t) || (is_signed && sizeof(T) == sizeof(std::int64_t)))
            return true;
        else if constexpr (is_signed)
            return v >= static_cast<T>(std::numeric_limits<std::int64_t>::min()) &&
                   v <= static_cast<T>(std::numeric_limits<std::int64_t>::max());
        else
            return v <= static_cast<T>(std::numeric_limits<std::int64_t>::max());
    }
    // An integer outside the word's range: beyond 64 bits, its magnitude in two 64-bit halves.
    template <whole_number_type T>
    void set_beyond_word(T v) noexcept {
        if constexpr (sizeof(T) <= sizeof(std::uint64_t)) {
            set_unsigned(static_cast<std::uint64_t>(v));  // only an unsigned 64-bit value gets here
        } else {
#if defined(__SIZEOF_INT128__)
            bool negative = false;
            auto m = static_cast<whole_uint128>(v);
            if constexpr (static_cast<T>(-1) < static_cast<T>(0)) {
                negative = v < 0;
                if (negative) m = 0 - m;  // exact for every value, the most negative included
            }
            set_wide(negative, static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
#endif
        }
    }
    // In the library, which allocates every large value; exported for the inline members above.
    MATH_LIB_API void set_unsigned(std::uint64_t v) noexcept;
    // The value -(high * 2^64 + low) when negative, else +(high * 2^64 + low).
    MATH_LIB_API void set_wide(bool negative, std::uint64_t high, std::uint64_t low) noexcept;
    MATH_LIB_API void copy_large(const Whole& o) noexcept;
    MATH_LIB_API void release() noexcept;
    // The value -(high * 2^64 + low) when negative, else +(high * 2^64 + low): how the arithmetic
    // of two operands of 64-bit magnitude ends, whose results all lie within 128 bits.
    [[nodiscard]] static Whole from_wide(bool negative, std::uint64_t high, std::uint64_t low) noexcept;

    std::int64_t word_ = 0;
    void* large_ = nullptr;
};

// Programs hold a Whole by value and its inline members read both fields, so its size is part of
// the shared library's ABI: one 64-bit word and one pointer, 16 bytes on 64-bit targets and 12 on
// 32-bit x86, where int64_t aligns to 4 in a struct. A member more is a new SONAME.
static_assert(sizeof(Whole) == sizeof(std::int64_t) + sizeof(void*), "Whole is a word and a pointer");

// The friends above declared once more: an attribute may go on a friend declaration only where it
// is also the definition.
[[nodiscard]] MATH_LIB_API std::optional<Whole> operator+(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] MATH_LIB_API std::optional<Whole> operator-(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] MATH_LIB_API std::optional<Whole> operator*(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] MATH_LIB_API std::strong_ordering operator<=>(const Whole& a, const Whole& b) noexcept;
[[nodiscard]] MATH_LIB_API std::partial_ordering operator<=>(const Whole& a, double b) noexcept;

// A hash consistent with ==: equal values hash equally however they were computed. std::hash uses
// it, so that a Whole can key a std::unordered_map.
[[nodiscard]] MATH_LIB_API std::size_t hash_value(const Whole& w) noexcept;

}  // namespace math_lib

template <>
struct std::hash<math_lib::Whole> {
    [[nodiscard]] std::size_t operator()(const math_lib::Whole& w) const noexcept {
        return math_lib::hash_value(w);
    }
};
