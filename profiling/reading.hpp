#pragma once
// Which reading takes the next stretch of tokens, chosen from what the stretch before it read:
// the readers differ in what they are fast on, and the input's shape may change along it.

#include <cstddef>
#include <optional>

namespace stddev {

enum class Reading {
    // Runs of 64-byte blocks, the starts of their tokens found first: short tokens.
    blocks,
    // Token after token, by the uniform reader first: numerals whose forms vary.
    varied,
    // Token after token, by the plain reader, their forms counted: numerals of one form.
    regular,
    // Token after token, by the plain reader: long numerals.
    long_tokens
};

namespace reading {

// Tokens of at most this many bytes on average, white space included, are short: integers of a
// few digits and decimals like "-6900.55" (callgrind and timings on the benchmark's shapes: runs of
// blocks gain a third for integers and lose a tenth for 17-digit reals).
inline constexpr std::size_t short_token_size = 9;
// Tokens of more than this many bytes on average are long: 17-digit reals, one form after another,
// which read_plain_numeral reads with well predicted branches. Between the two, the forms come
// mixed (integers, short decimals, long reals), whose branches on the form read_uniform_numeral
// does not take (the benchmark's mix: a third less time; its 17-digit reals alone, read by it, a
// tenth more).
inline constexpr std::size_t long_token_size = 16;
// Where the form changes on at least one token in this many, it varies: below that, as in a
// column of 10-digit times or of "%.3f" decimals, read_plain_numeral's branches are well predicted
// and it is the faster reader (a fifth, on such columns).
inline constexpr std::size_t varied_forms = 4;

}  // namespace reading

// How often a stretch's numerals change their class of length (up to 5 bytes: an integer of a
// few digits; up to 8: a short decimal; more), one after another.
struct FormChanges {
    std::size_t changes = 0;
    std::ptrdiff_t last = 0;
    void count(std::ptrdiff_t length) noexcept {
        const std::ptrdiff_t form = (length > 5) + (length > 8);
        changes += form != last;
        last = form;
    }
    std::optional<std::size_t> counted() const noexcept { return changes; }
};

// The forms of a stretch left uncounted.
struct UncountedForms {
    void count(std::ptrdiff_t) noexcept {}
    std::optional<std::size_t> counted() const noexcept { return std::nullopt; }
};

// The reading for the next stretch, from the last one's `bytes`, the `taken` tokens in them, and
// how often their form changed, where the reading that took them counted it (none: a stretch of
// middling tokens is read as varied until its forms are counted).
constexpr Reading next_reading(std::size_t bytes, std::size_t taken,
                               std::optional<std::size_t> form_changes) noexcept {
    if (taken * reading::short_token_size >= bytes) return Reading::blocks;
    if (taken * reading::long_token_size < bytes) return Reading::long_tokens;
    if (!form_changes || *form_changes * reading::varied_forms >= taken) return Reading::varied;
    return Reading::regular;
}

}  // namespace stddev
