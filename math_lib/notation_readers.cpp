// The readers of the written notations: "25e-3", "2_/9" and "3log2(8)". They are the library's only
// operations that fail by throwing, and they throw only notation_error.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "math_lib/detail/notation_failure.hpp"
#include "math_lib/detail/quote.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib {

namespace {

const char* end_of(std::string_view s) noexcept { return s.data() + s.size(); }

// Whether every byte of `text` is ASCII, and so the text valid UTF-8 as it stands: nearly every
// notation is. The bytes are looked at a word at a time, and a text of 4 to 8 bytes as two words
// that overlap; the test looks at the top bit of every byte alike, so it holds in either byte order.
bool is_ascii(std::string_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
    const auto word32 = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (n < 4) {
        unsigned any = 0;
        for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
        return any < 0x80;
    }
    if (n <= 8) return ((word32(p) | word32(p + n - 4)) & 0x80808080U) == 0;
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        any |= w;
    }
    if (i < n) {  // the last eight bytes, some of them seen already
        std::uint64_t w;
        std::memcpy(&w, p + n - 8, sizeof w);
        any |= w;
    }
    return (any & 0x8080808080808080ULL) == 0;
}

// One notation being read: refusals name it, show the text as handed in, and say at which byte of
// it the fault lies. The text is trimmed once, here.
class Reading {
public:
    Reading(const char* notation, std::string_view text) : notation_(notation), text_(text) {
        if (!is_ascii(text)) {
            const std::size_t bad = unicode::first_invalid_utf8(text);
            if (bad != std::string_view::npos) refuse("not valid UTF-8 at byte " + std::to_string(bad), bad);
        }
        trimmed_ = detail::trim_white_space(text);
    }

    // The text without white space at either end, which the notation is split in.
    [[nodiscard]] std::string_view trimmed() const noexcept { return trimmed_; }

    [[noreturn]] void refuse(const std::string& reason, std::size_t offset) const {
        detail::throw_notation_error(
            std::string(notation_) + " notation " + detail::quoted_form(text_) + ": " + reason, offset);
    }
    // The same, about the byte at `at`, which lies within the text (or just past it).
    [[noreturn]] void refuse_at(const std::string& reason, const char* at) const {
        refuse(reason, static_cast<std::size_t>(at - text_.data()));
    }

    Whole whole(std::string_view piece) const {
        if (const std::optional<std::int64_t> plain = detail::read_plain_whole(piece)) return *plain;
        return any_whole(piece);
    }

private:
    // A piece that is not plain ASCII digits: white space, underscores, other scripts, a long
    // numeral, or no whole number.
    [[gnu::noinline]] Whole any_whole(std::string_view piece) const {
        detail::WholeText w = detail::read_whole_text(piece);
        if (!w.value) refuse_whole(piece, w.fault);
        return std::move(*w.value);
    }
    // Out of line, so that reading a piece that is a whole number stays small.
    [[noreturn, gnu::noinline]] void refuse_whole(std::string_view piece,
                                                  detail::WholeText::Fault fault) const {
        if (fault == detail::WholeText::Fault::too_many_digits)
            refuse_at(
                "a whole number of more than " + std::to_string(detail::max_whole_text_digits) + " digits",
                detail::trim_white_space(piece).data());
        refuse_at("not a whole number: " + detail::quoted_form(piece),
                  piece.data() + detail::whole_text_fault(piece));
    }

    const char* notation_;
    std::string_view text_;
    std::string_view trimmed_;
};

// Where the separator `separator` first occurs in `text`, or npos. A plain scan: the texts are a
// few bytes long, where a call to memchr for each candidate costs more than the scan.
template <std::size_t length>
std::size_t find_separator(std::string_view text, const char (&separator)[length]) noexcept {
    constexpr std::size_t n = length - 1;  // without the terminating zero
    for (std::size_t i = 0; i + n <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < n && text[i + k] == separator[k]) ++k;
        if (k == n) return i;
    }
    return std::string_view::npos;
}

// The first "e" or "E": the text is lower-cased before it is split at "e", and only the ASCII
// "E" lowers to "e".
std::size_t find_e(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) | 0x20) == 'e') return i;  // 'E' is 'e' without 0x20
    return std::string_view::npos;
}

// The first two pieces of `text` split at every separator, which `find(text)` locates and which is
// `length` bytes long; the pieces after them do not matter to any notation. No result when the
// separator does not occur. The text is scanned once: the second search starts where the first
// ended.
struct TwoPieces {
    std::string_view first, second;
};
template <class Find>
std::optional<TwoPieces> first_two_pieces(std::string_view text, std::size_t length, Find find) {
    const std::size_t at = find(text);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(at + length);
    return TwoPieces{text.substr(0, at), rest.substr(0, find(rest))};
}

}  // namespace

NatExp read_nat_exp_from_txt(std::string_view text) {
    const Reading reading("exponent", text);
    // The text is lower-cased before it is split at "e", and only the ASCII "E" lowers to "e": no
    // character lowers to a digit, a sign, an underscore or white space either, so lower-casing
    // decides nothing else. Splitting at "e" or "E" is the same, and the pieces stay as written for
    // the messages.
    const std::optional<TwoPieces> pieces = first_two_pieces(reading.trimmed(), 1, find_e);
    if (!pieces) reading.refuse_at("no 'e'", end_of(reading.trimmed()));
    Whole val = reading.whole(pieces->first);
    Whole pwr = reading.whole(pieces->second);
    return NatExp(std::move(val), std::move(pwr));
}

Root read_root_from_text(std::string_view text) {
    const Reading reading("root", text);
    const std::optional<TwoPieces> pieces =
        first_two_pieces(reading.trimmed(), 2, [](std::string_view s) { return find_separator(s, "_/"); });
    if (!pieces) reading.refuse_at("no '_/'", end_of(reading.trimmed()));
    Whole val = reading.whole(pieces->second);
    Whole pwr = reading.whole(pieces->first);
    return Root(std::move(val), std::move(pwr));
}

Logarithm read_logarithm_from_text(std::string_view text) {
    const Reading reading("logarithm", text);
    const std::optional<TwoPieces> pieces =
        first_two_pieces(reading.trimmed(), 3, [](std::string_view s) { return find_separator(s, "log"); });
    if (!pieces) reading.refuse_at("no 'log'", end_of(reading.trimmed()));
    // Without a written power the logarithm is taken once: the real 1.0.
    Number pwr = 1.0;
    if (!pieces->first.empty()) pwr = reading.whole(pieces->first);
    const std::string_view after_log = pieces->second;
    const std::size_t open = find_separator(after_log, "(");
    if (open == std::string_view::npos) reading.refuse_at("no '(' after 'log'", end_of(after_log));
    const std::size_t second = find_separator(after_log.substr(open + 1), "(");
    if (second != std::string_view::npos)
        reading.refuse_at("more than one '(' after 'log'", after_log.data() + open + 1 + second);
    std::string_view val_text = after_log.substr(open + 1);
    // The closing parentheses are optional, and any number of them may close the notation.
    while (!val_text.empty() && val_text.back() == ')') val_text.remove_suffix(1);
    Whole val = reading.whole(val_text);
    Whole base = reading.whole(after_log.substr(0, open));
    return Logarithm(std::move(val), std::move(base), std::move(pwr));
}

}  // namespace math_lib
