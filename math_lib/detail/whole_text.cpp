#include "math_lib/detail/whole_text.hpp"

#include <cstdint>
#include <utility>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/digit_run.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::detail {

namespace {

bool is_continuation_byte(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The value of a numeral of more than 18 digits, which Whole reads; only the bound can refuse it
// here. Out of line, so that the path of short numerals stays small.
[[gnu::noinline]] WholeText long_numeral(std::string_view numeral) {
    std::optional<Whole> w = Whole::from_decimal(numeral);
    if (!w) return {std::nullopt, WholeText::Fault::too_many_digits};
    return {std::move(w), WholeText::Fault::none};
}

}  // namespace

std::string_view trim_any_white_space(std::string_view text) noexcept {
    // ASCII is looked up as it is: nearly every notation is ASCII.
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto byte = static_cast<unsigned char>(text[begin]);
        if (byte < 0x80) {
            if (!unicode::ascii_white_space[byte]) break;
            ++begin;
            continue;
        }
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, begin);
        if (d.length == 0 || !unicode::is_white_space(d.code_point)) break;
        begin += d.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const auto byte = static_cast<unsigned char>(text[end - 1]);
        if (byte < 0x80) {
            if (!unicode::ascii_white_space[byte]) break;
            --end;
            continue;
        }
        std::size_t start = end - 1;
        while (start > begin && is_continuation_byte(text[start])) --start;
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, start);
        if (d.length != end - start || !unicode::is_white_space(d.code_point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

WholeText read_whole_text(std::string_view text) {
    const std::string_view numeral = trim_white_space(text);
    const std::size_t start = !numeral.empty() && (numeral[0] == '+' || numeral[0] == '-') ? 1 : 0;
    // The value is gathered on the way while it fits in 64 bits (18 digits always do), so that a
    // short number is read in one pass, with no GMP.
    // (Unsigned: past 19 digits it wraps, harmlessly, as the value is then not used.)
    std::uint64_t small = 0;
    const unicode::DigitRun run = unicode::read_digit_run(
        numeral, start, [&](int v) { small = small * 10 + static_cast<std::uint64_t>(v); });
    if (run.digits == 0 || run.end != numeral.size()) return {std::nullopt, WholeText::Fault::not_whole};
    if (run.digits > max_whole_text_digits) return {std::nullopt, WholeText::Fault::too_many_digits};
    if (run.digits <= 18) {
        const auto value = static_cast<std::int64_t>(small);
        return {Whole(numeral[0] == '-' ? -value : value), WholeText::Fault::none};
    }
    return long_numeral(numeral);
}

std::size_t whole_text_fault(std::string_view text) {
    const std::string_view numeral = trim_white_space(text);
    const auto start = static_cast<std::size_t>(numeral.data() - text.data());
    const std::size_t sign = !numeral.empty() && (numeral[0] == '+' || numeral[0] == '-') ? 1 : 0;
    return start + unicode::read_digit_run(numeral, sign, [](int) {}).end;
}

}  // namespace math_lib::detail
