#include "scan.hpp"

#include <optional>
#include <string_view>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"
#include "scan_outcome.hpp"
#include "scan_window.hpp"
#include "stddev_calc.hpp"

namespace stddev {

namespace {

using math_lib::unicode::ascii_white_space;

// The longest UTF-8 character: fewer bytes than this at the end of a window may be a character cut
// by the read, decided only with the bytes that follow.
constexpr std::ptrdiff_t longest_character = 4;

// Where a token that starts at `p` ends: at white space (`found`), at the end of the window before
// the input's end (`incomplete`: every character up to `at` is decoded and none is white space),
// or at an undecodable byte.
struct TokenEnd {
    enum Kind { found, incomplete, undecodable } kind;
    const char* at;
};

TokenEnd find_token_end(const char* p, const char* end, bool final) noexcept {
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (ascii_white_space[c]) return {TokenEnd::found, p};
            ++p;
            continue;
        }
        if (!final && end - p < longest_character) return {TokenEnd::incomplete, p};
        const math_lib::unicode::Utf8Decoded d =
            math_lib::unicode::decode_utf8(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
        if (d.length == 0) return {TokenEnd::undecodable, p};
        if (math_lib::unicode::is_white_space(d.code_point)) return {TokenEnd::found, p};
        p += d.length;
    }
    return {final ? TokenEnd::found : TokenEnd::incomplete, end};
}

// The last ASCII white space in [from, end), or `from` when there is none: every token that starts
// before it ends at or before it, so the fast path may read past such a token's end.
const char* last_ascii_white_space(const char* from, const char* end) noexcept {
    for (const char* q = end; q > from;)
        if (ascii_white_space[static_cast<unsigned char>(*--q)]) return q;
    return from;
}

// Where the tokens of the bytes held stopped.
struct Stop {
    enum Kind { more, bad_token, undecodable } kind;
    const char* at;  // more: the first byte not yet taken; bad_token: its start; undecodable
    const char* checked = nullptr;  // more: how far an unfinished token is known to hold no end
    const char* token_end = nullptr;  // bad_token
};

// The splitting of the bytes held into tokens, each converted and its real handed to the sink.
template <class Sink>
class Tokens {
public:
    Tokens(const Window& window, Sink& sink) noexcept : window_(window), sink_(sink) {}

    // Hands on every number that ends within the bytes held, from the first not yet taken on.
    Stop scan() {
        const char* p = window_.next();
        const char* const end = window_.end();
        const bool final = window_.final();
        // A token cut by the last read: on from where its end was last looked for.
        if (window_.checked() > p)
            if (const std::optional<Stop> stop = take_token(p, window_.checked(), p)) return *stop;
        const char* const fast_end = final ? end : last_ascii_white_space(p, end);
        while (p < end) {
            const unsigned char b = static_cast<unsigned char>(*p);
            if (ascii_white_space[b]) {
                ++p;
                continue;
            }
            if (b < 0x80) {
                // The usual token: a plain numeral, ended by white space that need not be looked
                // at again.
                double x;
                const char* const after = p < fast_end ? read_plain_numeral(p, x) : nullptr;
                if (after != nullptr) {
                    sink_.add(x);
                    p = after + 1;
                    continue;
                }
            } else {
                if (!final && end - p < longest_character) return {Stop::more, p, p};
                const math_lib::unicode::Utf8Decoded d =
                    math_lib::unicode::decode_utf8(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
                if (d.length == 0) return {Stop::undecodable, p};
                if (math_lib::unicode::is_white_space(d.code_point)) {
                    p += d.length;
                    continue;
                }
            }
            if (const std::optional<Stop> stop = take_token(p, p, p)) return *stop;
        }
        return {Stop::more, end, end};
    }

private:
    // The token at `start`, its end looked for from `from` on (every character before `from` is
    // known to be part of it), converted by the full syntax and its real handed on, with `after`
    // set to its end. A Stop instead where the scan cannot go past it: the token is cut by the
    // read, holds an undecodable byte, or is not a number.
    std::optional<Stop> take_token(const char* start, const char* from, const char*& after) {
        const TokenEnd e = find_token_end(from, window_.end(), window_.final());
        if (e.kind == TokenEnd::incomplete) return Stop{Stop::more, start, e.at};
        if (e.kind == TokenEnd::undecodable) return Stop{Stop::undecodable, e.at};
        const std::optional<double> x =
            parse_number(std::string_view(start, static_cast<std::size_t>(e.at - start)));
        if (!x) return Stop{Stop::bad_token, start, nullptr, e.at};
        sink_.add(*x);
        after = e.at;
        return std::nullopt;
    }

    const Window& window_;
    Sink& sink_;
};

}  // namespace

template <class Sink>
ScanOutcome scan_numbers(Input& input, Sink& sink) {
    Window window(input);
    ScanFacts facts;
    // Where the rest of the input is read from once the numbers stop, and whether an undecodable
    // byte in it still decides.
    const char* rest = nullptr;
    for (;;) {
        const Window::Fill fill = window.fill();
        if (fill == Window::Fill::read_failed) {
            facts.read_failed = true;
            facts.read_error = window.read_error();
            return decide_outcome(facts);
        }
        if (fill == Window::Fill::out_of_memory) {
            facts.token = ScanFacts::Token::out_of_memory;
            rest = window.checked();
            break;
        }
        const Stop stop = Tokens<Sink>(window, sink).scan();
        if (stop.kind == Stop::bad_token) {
            facts.token = ScanFacts::Token::invalid_number;
            facts.invalid_token =
                std::string_view(stop.at, static_cast<std::size_t>(stop.token_end - stop.at));
            rest = stop.token_end;
            break;
        }
        if (stop.kind == Stop::undecodable) {
            facts.undecodable = window.offset_of(stop.at);
            rest = window.end();
            break;
        }
        window.taken(stop.at, stop.checked);
        if (window.final()) break;
    }
    if (rest == nullptr) {
        facts.changed = !window.unchanged();
        return decide_outcome(facts);
    }
    const Window::Rest after = window.read_rest(rest, !facts.undecodable);
    if (after.read_failed) {
        facts.read_failed = true;
        facts.read_error = window.read_error();
        return decide_outcome(facts);
    }
    if (!facts.undecodable) facts.undecodable = after.undecodable;
    facts.changed = !window.unchanged();
    return decide_outcome(facts);
}

template ScanOutcome scan_numbers(Input&, RunningSums&);
template ScanOutcome scan_numbers(Input&, NumberCollector&);

}  // namespace stddev
