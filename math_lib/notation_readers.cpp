// The readers of the written notations: "25e-3", "2_/9" and "3log2(8)". They are the library's only
// operations that fail by throwing, and they throw only notation_error.

#include <string>

#include "math_lib/detail/notation_failure.hpp"
#include "math_lib/detail/quote.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace math_lib {

namespace {

const char* end_of(std::string_view s) noexcept { return s.data() + s.size(); }

// One notation being read: refusals name it, show the text as handed in, and say at which byte of
// it the fault lies.
class Reading {
public:
    Reading(const char* notation, std::string_view text) : notation_(notation), text_(text) {
        const std::size_t bad = unicode::first_invalid_utf8(text);
        if (bad != std::string_view::npos) refuse("not valid UTF-8 at byte " + std::to_string(bad), bad);
    }

    [[noreturn]] void refuse(const std::string& reason, std::size_t offset) const {
        detail::throw_notation_error(
            std::string(notation_) + " notation " + detail::quoted_form(text_) + ": " + reason, offset);
    }
    // The same, about the byte at `at`, which lies within the text (or just past it).
    [[noreturn]] void refuse_at(const std::string& reason, const char* at) const {
        refuse(reason, static_cast<std::size_t>(at - text_.data()));
    }

    Whole whole(std::string_view piece) const {
        detail::WholeText w = detail::read_whole_text(piece);
        if (w.fault == detail::WholeText::Fault::too_many_digits)
            refuse_at(
                "a whole number of more than " + std::to_string(detail::max_whole_text_digits) + " digits",
                detail::trim_white_space(piece).data());
        if (!w.value)
            refuse_at("not a whole number: " + detail::quoted_form(piece),
                      piece.data() + detail::whole_text_fault(piece));
        return std::move(*w.value);
    }

private:
    const char* notation_;
    std::string_view text_;
};

// The first two pieces of `text` split at every separator, which `find(text)` locates and which is
// `length` bytes long; the pieces after them do not matter to any notation. No result when the
// separator does not occur.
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
std::optional<TwoPieces> first_two_pieces(std::string_view text, std::string_view separator) {
    return first_two_pieces(text, separator.size(),
                            [separator](std::string_view s) { return s.find(separator); });
}

}  // namespace

NatExp read_nat_exp_from_txt(std::string_view text) {
    const Reading reading("exponent", text);
    // The text is lower-cased before it is split at "e", and only the ASCII "E" lowers to "e": no
    // character lowers to a digit, a sign, an underscore or white space either, so lower-casing
    // decides nothing else. Splitting at "e" or "E" is the same, and the pieces stay as written for
    // the messages.
    const std::optional<TwoPieces> pieces = first_two_pieces(
        detail::trim_white_space(text), 1, [](std::string_view s) { return s.find_first_of("eE"); });
    if (!pieces) reading.refuse_at("no 'e'", end_of(detail::trim_white_space(text)));
    Whole val = reading.whole(pieces->first);
    Whole pwr = reading.whole(pieces->second);
    return NatExp(std::move(val), std::move(pwr));
}

Root read_root_from_text(std::string_view text) {
    const Reading reading("root", text);
    const std::optional<TwoPieces> pieces = first_two_pieces(detail::trim_white_space(text), "_/");
    if (!pieces) reading.refuse_at("no '_/'", end_of(detail::trim_white_space(text)));
    Whole val = reading.whole(pieces->second);
    Whole pwr = reading.whole(pieces->first);
    return Root(std::move(val), std::move(pwr));
}

Logarithm read_logarithm_from_text(std::string_view text) {
    const Reading reading("logarithm", text);
    const std::optional<TwoPieces> pieces = first_two_pieces(detail::trim_white_space(text), "log");
    if (!pieces) reading.refuse_at("no 'log'", end_of(detail::trim_white_space(text)));
    // Without a written power the logarithm is taken once: the real 1.0.
    Number pwr = 1.0;
    if (!pieces->first.empty()) pwr = reading.whole(pieces->first);
    const std::string_view after_log = pieces->second;
    const std::size_t open = after_log.find('(');
    if (open == std::string_view::npos) reading.refuse_at("no '(' after 'log'", end_of(after_log));
    if (const std::size_t second = after_log.find('(', open + 1); second != std::string_view::npos)
        reading.refuse_at("more than one '(' after 'log'", after_log.data() + second);
    std::string_view val_text = after_log.substr(open + 1);
    // The closing parentheses are optional, and any number of them may close the notation.
    while (!val_text.empty() && val_text.back() == ')') val_text.remove_suffix(1);
    Whole val = reading.whole(val_text);
    Whole base = reading.whole(after_log.substr(0, open));
    return Logarithm(std::move(val), std::move(base), std::move(pwr));
}

}  // namespace math_lib
