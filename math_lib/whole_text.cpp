#include "math_lib/detail/whole_text.hpp"

#include <string>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib::detail {

namespace {

bool is_continuation_byte(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string_view trim_white_space(std::string_view text) noexcept {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, begin);
        if (d.length == 0 || !unicode::is_white_space(d.code_point)) break;
        begin += d.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && is_continuation_byte(text[start])) --start;
        const unicode::Utf8Decoded d = unicode::decode_utf8(text, start);
        if (d.length != end - start || !unicode::is_white_space(d.code_point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

WholeText read_whole_text(std::string_view text) {
    const WholeText not_whole{std::nullopt, WholeText::Fault::not_whole};
    const std::string_view trimmed = trim_white_space(text);
    std::size_t i = 0;
    // The ASCII numeral handed to GMP: the sign, then each digit by its value. It stops growing at
    // the digit limit, so a long text costs no more memory than a numeral of the limit.
    std::string numeral;
    if (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-')) numeral.push_back(trimmed[i++]);
    std::size_t digits = 0;
    bool after_digit = false;  // an underscore must follow a digit ...
    bool after_underscore = false;  // ... and be followed by one
    while (i < trimmed.size()) {
        const unicode::Utf8Decoded d = unicode::decode_utf8(trimmed, i);
        if (d.length == 0) return not_whole;
        i += d.length;
        if (d.code_point == U'_') {
            if (!after_digit) return not_whole;
            after_digit = false;
            after_underscore = true;
            continue;
        }
        const int value = unicode::decimal_digit_value(d.code_point);
        if (value < 0) return not_whole;
        if (++digits <= max_whole_text_digits) numeral.push_back(static_cast<char>('0' + value));
        after_digit = true;
        after_underscore = false;
    }
    if (digits == 0 || after_underscore) return not_whole;
    if (digits > max_whole_text_digits) return {std::nullopt, WholeText::Fault::too_many_digits};
    std::optional<Whole> w = Whole::from_decimal(numeral);
    if (!w) return {std::nullopt, WholeText::Fault::too_many_digits};  // not reached: far below the bound
    return {std::move(w), WholeText::Fault::none};
}

}  // namespace math_lib::detail
