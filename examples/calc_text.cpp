#include "calc_text.hpp"

#include <algorithm>
#include <iterator>

#include "math_lib/characters.hpp"

namespace calc {

namespace {

struct SymbolRange {
    char32_t first;
    char32_t last;
};
#include "symbol_table.inc"

bool is_symbol_beyond_ascii(char32_t cp) noexcept {
    const auto* next =
        std::upper_bound(std::begin(symbol_ranges), std::end(symbol_ranges), cp,
                         [](char32_t value, const SymbolRange& range) { return value < range.first; });
    return next != std::begin(symbol_ranges) && cp <= std::prev(next)->last;
}

bool is_ascii_word(char32_t c) noexcept {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || c == '.';
}

// Characters of UTF-8 text that is valid: every byte but the continuations.
std::size_t characters_in(std::string_view text) noexcept {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The byte at which character `n` (from 0) of valid UTF-8 text starts; text.size() past its end.
std::size_t byte_of_character(std::string_view text, std::size_t n) noexcept {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == n) return i;
    }
    return text.size();
}

constexpr std::string_view ellipsis = "\u2026";
constexpr std::size_t kept_each_side = 80;

}  // namespace

Character character_at(std::string_view line, std::size_t pos) noexcept {
    const math_lib::Utf8Character d = math_lib::decode_utf8(line, pos);
    if (d.length == 0) return {CharacterKind::word, 1};  // shown as \xhh, one unknown word
    const char32_t cp = d.code_point;
    if (math_lib::is_white_space(cp)) return {CharacterKind::space, d.length};
    if (cp < 0x80) return {is_ascii_word(cp) ? CharacterKind::word : CharacterKind::symbol, 1};
    if (is_symbol_beyond_ascii(cp) || !math_lib::is_printable(cp)) return {CharacterKind::symbol, d.length};
    return {CharacterKind::word, d.length};
}

std::string_view trimmed(std::string_view line) noexcept {
    std::size_t begin = 0;
    std::size_t end = 0;  // past the last character that is not white space
    for (std::size_t i = 0; i < line.size();) {
        const Character c = character_at(line, i);
        if (c.kind != CharacterKind::space) {
            if (end == 0) begin = i;
            end = i + c.length;
        }
        i += c.length;
    }
    return end == 0 ? std::string_view() : line.substr(begin, end - begin);
}

std::string shown(std::string_view line) {
    const std::string quoted = math_lib::quoted(line);
    return quoted.substr(1, quoted.size() - 2);
}

std::size_t shown_column(std::string_view line, std::size_t pos) {
    // The quoting of a character depends on the line only through its choice of quote mark, which
    // a part of the line before `pos` makes alike wherever it would escape one.
    return characters_in(math_lib::quoted(line.substr(0, pos))) - 2 + 1;
}

std::string shortened_around(std::string_view shown_line, std::size_t column) {
    const std::size_t length = characters_in(shown_line);
    if (length <= screenful) return std::string(shown_line);
    const std::size_t at = std::min(column - 1, length);
    const std::size_t first = at > kept_each_side ? at - kept_each_side : 0;
    const std::size_t last = std::min(length, at + kept_each_side);
    const std::size_t from = byte_of_character(shown_line, first);
    const std::size_t to = byte_of_character(shown_line, last);
    std::string out;
    if (first > 0) out += ellipsis;
    out += shown_line.substr(from, to - from);
    if (last < length) out += ellipsis;
    return out;
}

std::string shortened(std::string_view message) {
    const std::size_t length = characters_in(message);
    if (length <= screenful) return std::string(message);
    const std::size_t head = byte_of_character(message, kept_each_side);
    const std::size_t tail = byte_of_character(message, length - kept_each_side);
    return std::string(message.substr(0, head)) + std::string(ellipsis) + std::string(message.substr(tail));
}

bool one_edit_apart(std::string_view a, std::string_view b) noexcept {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (a.size() == b.size()) {
        if (i == a.size()) return false;  // the same word
        if (a.substr(i + 1) == b.substr(i + 1)) return true;  // one changed
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
    }
    return a.substr(i) == b.substr(i + 1);  // one inserted into a
}

}  // namespace calc
