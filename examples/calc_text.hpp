#pragma once
// The characters of calc's lines: which are white space, word or symbol characters, how a line is
// shown in a complaint and at which column of it a character stands, and which words are a typo
// apart.

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// What a character is to calc's reader.
enum class CharacterKind {
    space,  // white space as the library and the stddev tool define it
    word,  // a letter or digit of any script, "_", "." and any byte that is not UTF-8
    symbol,  // an ASCII symbol or control character, or punctuation, a symbol or a format character
};

struct Character {
    CharacterKind kind;
    std::size_t length;  // bytes
};

// The character that starts at byte `pos` (< line.size()) of `line`.
[[nodiscard]] Character character_at(std::string_view line, std::size_t pos) noexcept;

// `line` without the white space at either end.
[[nodiscard]] std::string_view trimmed(std::string_view line) noexcept;

// The line as a complaint shows it: the library's quoting of text without the quotes around it,
// so that no control character or byte that is not UTF-8 reaches the terminal raw ("\x09").
[[nodiscard]] std::string shown(std::string_view line);

// The column, from 1, at which the byte `pos` of `line` stands in shown(line): counted in the
// characters shown, so that a tab (shown "\x09") takes four.
[[nodiscard]] std::size_t shown_column(std::string_view line, std::size_t pos);

// Characters of a shown line or message beyond which a complaint shortens it.
inline constexpr std::size_t screenful = 80 * 24;

// `shown_line` when it is at most a screenful, else the characters around `column` with "…" where
// it was cut.
[[nodiscard]] std::string shortened_around(std::string_view shown_line, std::size_t column);

// `message` when it is at most a screenful, else its start and end with "…" between.
[[nodiscard]] std::string shortened(std::string_view message);

// True when one letter inserted, removed, changed, or two neighbours swapped, turn `a` into `b`.
[[nodiscard]] bool one_edit_apart(std::string_view a, std::string_view b) noexcept;

}  // namespace calc
