// Whole::from_decimal: the digits read once, eight ASCII digits at a time where they come so, into
// their values; a numeral of up to 20 digits is computed in 64 bits, a longer one by GMP's mpn_set_str
// into the Whole's own limbs.

#include <gmp.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/detail/wide_integer.hpp"
#include "math_lib/unicode/ascii_words.hpp"
#include "math_lib/unicode/digit_run.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

namespace {

using Access = detail::WholeAccess;

// log2(10) < 3.33: a numeral of more digits than this bound allows cannot fit, and is refused
// before its value is computed.
bool too_many_digits(std::size_t digits) noexcept {
    return static_cast<double>(digits) * 3.3219280948873622 > static_cast<double>(max_whole_bits) + 4.0;
}

using unicode::load8;

void store8(unsigned char* p, std::uint64_t v) noexcept {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

// The number of up to 19 digit values.
std::uint64_t value_of(const unsigned char* digits, std::size_t count) noexcept {
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) v = v * 100000000 + unicode::value_of_eight_digits(load8(digits + i));
    for (; i < count; ++i) v = v * 10 + digits[i];
    return v;
}

// Reads the run of digits from `start` on into their values at `out` (room for one a byte of the
// text), as unicode::read_digit_run reads it; gives the offset after the run and sets `count`.
// ASCII digits go eight at a time; at anything else (an underscore, another script's digit) the
// run goes on through read_digit_run from the digit before, so that its rules decide.
std::size_t read_digits(std::string_view text, std::size_t start, unsigned char* out, std::size_t& count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t pos = start, n = 0;
    for (; pos + 8 <= size; pos += 8, n += 8) {
        const std::uint64_t values = unicode::digit_values(load8(bytes + pos));
        if (unicode::non_digits(values) != 0) break;
        store8(out + n, values);
    }
    for (; pos < size && bytes[pos] >= '0' && bytes[pos] <= '9'; ++pos)
        out[n++] = static_cast<unsigned char>(bytes[pos] - '0');
    if (pos < size) {
        bool skip = n != 0;  // the digit before, read again only to give the run its context
        pos = unicode::read_digit_run(text, skip ? pos - 1 : start, [&](int value) {
                  if (skip)
                      skip = false;
                  else
                      out[n++] = static_cast<unsigned char>(value);
              }).end;
    }
    count = n;
    return pos;
}

// The value of `count` digit values (at least one), negative when `negative`; no result beyond the
// bound.
std::optional<Whole> value_of_digits(const unsigned char* digits, std::size_t count, bool negative) noexcept {
    while (count > 1 && *digits == 0) {
        ++digits;
        --count;
    }
    if (count <= 19) return Access::wide(negative, 0, value_of(digits, count));
    if (count == 20) {
        // Up to 10^20 - 1, within 67 bits.
        const detail::Wide p = detail::wide_product(value_of(digits, 19), 10);
        const std::uint64_t low = p.low + digits[19];
        return Access::wide(negative, p.high + (low < p.low ? 1 : 0), low);
    }
    // mpn_set_str asks room for the largest value of this many digits and a limb more.
    const auto room =
        static_cast<std::size_t>(static_cast<double>(count) * 3.3219280948873623 / GMP_NUMB_BITS) + 2;
    mp_limb_t* limbs = Access::allocate(room);
    const mp_size_t n = mpn_set_str(limbs, digits, count, 10);
    return Access::take(limbs, n, negative);
}

}  // namespace

std::optional<Whole> Whole::from_decimal(std::string_view text) {
    const std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // A byte of room for each byte of the text, which holds at least as many bytes as digits: on
    // the stack for every numeral that the notations take.
    constexpr std::size_t local_room = 4352;
    unsigned char local[local_room];
    std::unique_ptr<unsigned char[]> heap;
    unsigned char* digits = local;
    if (text.size() - start > local_room) {
        heap = std::make_unique_for_overwrite<unsigned char[]>(text.size() - start);
        digits = heap.get();
    }
    std::size_t count = 0;
    if (read_digits(text, start, digits, count) != text.size() || count == 0) return std::nullopt;
    if (too_many_digits(count)) return std::nullopt;
    return value_of_digits(digits, count, start == 1 && text[0] == '-');
}

}  // namespace math_lib
