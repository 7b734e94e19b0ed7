#include "scan.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"
#include "stddev_calc.hpp"

namespace stddev {

Input::~Input() { std::free(data_); }

namespace {

using math_lib::unicode::ascii_white_space;

// Readable bytes beyond those held: the fast path reads a word at a time past a numeral's end.
constexpr std::size_t padding = 16;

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

}  // namespace

template <class Sink>
class Scanner {
public:
    Scanner(Input& input, Sink& sink) noexcept : in_(input), sink_(sink) {}

    ScanOutcome run() {
        for (;;) {
            if (!make_room()) return out_of_memory();
            const std::ptrdiff_t got = read_some(in_.data_ + held_, in_.capacity_ - padding - held_);
            if (got < 0) return cannot_read();
            final_ = got == 0;
            held_ += static_cast<std::size_t>(got);
            std::memset(in_.data_ + held_, ' ', padding);
            const Stop stop = scan();
            if (stop.kind == Stop::bad_token) return bad_token(stop);
            if (stop.kind == Stop::undecodable) return undecodable(offset_of(stop.at));
            next_ = static_cast<std::size_t>(stop.at - in_.data_);
            checked_ = static_cast<std::size_t>(stop.checked - in_.data_);
            if (final_) return finished({});
        }
    }

private:
    struct Stop {
        enum Kind { more, bad_token, undecodable } kind;
        const char* at;  // more: the first byte not yet taken; bad_token: its start; undecodable
        const char* checked = nullptr;  // more: how far an unfinished token is known to hold no end
        const char* token_end = nullptr;  // bad_token
    };

    // Keeps the bytes from the unfinished token on and makes room for a window after them; a token
    // longer than the window makes the window grow with it.
    bool make_room() noexcept {
        if (in_.capacity_ >= held_ + in_.window_ + padding) return true;
        const std::size_t keep = held_ - next_;
        if (next_ != 0) {
            std::memmove(in_.data_, in_.data_ + next_, keep);
            base_ += next_;
            checked_ -= next_;
            held_ = keep;
            next_ = 0;
        }
        if (in_.capacity_ >= held_ + in_.window_ + padding) return true;
        const std::size_t capacity = keep + std::max(keep, in_.window_) + padding;
        char* const grown = static_cast<char*>(std::realloc(in_.data_, capacity));
        if (grown == nullptr) return false;
        in_.data_ = grown;
        in_.capacity_ = capacity;
        return true;
    }

    std::ptrdiff_t read_some(char* into, std::size_t room) { return in_.source_.read_some(into, room); }

    std::uint64_t offset_of(const char* at) const noexcept {
        return base_ + static_cast<std::uint64_t>(at - in_.data_);
    }

    // Hands on every number that ends within the bytes held, from `next_` on.
    Stop scan() {
        const char* p = in_.data_ + next_;
        const char* const end = in_.data_ + held_;
        // A token cut by the last read: on from where its end was last looked for.
        if (checked_ > next_)
            if (const std::optional<Stop> stop = take_token(p, in_.data_ + checked_, end, p)) return *stop;
        const char* const fast_end = final_ ? end : last_ascii_white_space(p, end);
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
                if (!final_ && end - p < longest_character) return {Stop::more, p, p};
                const math_lib::unicode::Utf8Decoded d =
                    math_lib::unicode::decode_utf8(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
                if (d.length == 0) return {Stop::undecodable, p};
                if (math_lib::unicode::is_white_space(d.code_point)) {
                    p += d.length;
                    continue;
                }
            }
            if (const std::optional<Stop> stop = take_token(p, p, end, p)) return *stop;
        }
        return {Stop::more, end, end};
    }

    // The token at `start`, its end looked for from `from` on (every character before `from` is
    // known to be part of it), converted by the full syntax and its real handed on, with `after`
    // set to its end. A Stop instead where the scan cannot go past it: the token is cut by the
    // read, holds an undecodable byte, or is not a number.
    std::optional<Stop> take_token(const char* start, const char* from, const char* end, const char*& after) {
        const TokenEnd e = find_token_end(from, end, final_);
        if (e.kind == TokenEnd::incomplete) return Stop{Stop::more, start, e.at};
        if (e.kind == TokenEnd::undecodable) return Stop{Stop::undecodable, e.at};
        const std::optional<double> x =
            parse_number(std::string_view(start, static_cast<std::size_t>(e.at - start)));
        if (!x) return Stop{Stop::bad_token, start, nullptr, e.at};
        sink_.add(*x);
        after = e.at;
        return std::nullopt;
    }

    // The rest of the input is read all the same, and an undecodable byte in it still decides.
    ScanOutcome bad_token(const Stop& stop) {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Status::invalid_number;
        outcome.invalid_token = std::string_view(stop.at, static_cast<std::size_t>(stop.token_end - stop.at));
        return check_rest(stop.token_end, outcome);
    }

    // Out of room for a long token: the rest is still read, and an undecodable byte still decides.
    ScanOutcome out_of_memory() {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Status::out_of_memory;
        return check_rest(in_.data_ + checked_, outcome);
    }

    ScanOutcome undecodable(std::uint64_t offset) {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = offset;
        if (!final_) {
            std::array<char, std::size_t{1} << 16> spare;
            for (std::ptrdiff_t got; (got = read_some(spare.data(), spare.size())) != 0;)
                if (got < 0) return cannot_read();
        }
        return finished(outcome);
    }

    // Reads to the end the input after `from` (within the bytes held), looking only for an
    // undecodable byte, which then decides instead of `outcome`.
    ScanOutcome check_rest(const char* from, ScanOutcome outcome) {
        std::array<char, std::size_t{1} << 16> spare;
        // The bytes held first, then a read at a time; a character cut by a read is carried over
        // to the next, ahead of the bytes it reads.
        const char* bytes = from;
        std::size_t size = static_cast<std::size_t>(in_.data_ + held_ - from);
        std::uint64_t at = offset_of(from);  // the input offset of bytes[0]
        for (;;) {
            std::size_t good = math_lib::unicode::first_invalid_utf8(std::string_view(bytes, size));
            if (good == std::string_view::npos) good = size;
            const std::size_t cut = size - good;
            if (cut != 0 && (final_ || cut >= static_cast<std::size_t>(longest_character)))
                return undecodable(at + good);
            if (final_) return finished(outcome);
            std::memmove(spare.data(), bytes + good, cut);
            at += good;
            const std::ptrdiff_t got = read_some(spare.data() + cut, spare.size() - cut);
            if (got < 0) return cannot_read();
            final_ = got == 0;
            bytes = spare.data();
            size = cut + static_cast<std::size_t>(got);
        }
    }

    ScanOutcome cannot_read() const noexcept {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Status::cannot_read;
        outcome.read_error = errno;
        return outcome;
    }

    // The whole input is read: bytes the file no longer holds decide nothing, not even which
    // failure is reported.
    ScanOutcome finished(ScanOutcome outcome) {
        if (!in_.source_.unchanged()) {
            outcome = {};
            outcome.status = ScanOutcome::Status::changed;
        }
        return outcome;
    }

    Input& in_;
    Sink& sink_;
    std::size_t held_ = 0;  // bytes in the window
    std::size_t next_ = 0;  // the first byte not yet taken
    std::size_t checked_ = 0;  // beyond next_ when a token was cut: how far it holds no end
    std::uint64_t base_ = 0;  // the input offset of the window's first byte
    bool final_ = false;  // the input's end has been read
};

template <class Sink>
ScanOutcome scan_numbers(Input& input, Sink& sink) {
    return Scanner<Sink>(input, sink).run();
}

template ScanOutcome scan_numbers(Input&, RunningSums&);
template ScanOutcome scan_numbers(Input&, NumberCollector&);

}  // namespace stddev
