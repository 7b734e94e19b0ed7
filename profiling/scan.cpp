#include "scan.hpp"

#include <algorithm>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"

namespace stddev {

namespace {

using math_lib::unicode::ascii_white_space;

// Every this many bytes the scan gives the bytes behind it back to the system and makes room for
// every number the next step can hold (one per two bytes), so that it writes numbers unchecked.
constexpr std::size_t checkpoint_step = std::size_t{2} << 20;

// The order of failures: an undecodable byte anywhere, even after the first token that is not a
// number, is what is reported.
ScanOutcome refuse_token(std::string_view text, std::size_t token_end, std::string_view token) noexcept {
    ScanOutcome outcome;
    const std::size_t bad = math_lib::unicode::first_invalid_utf8(text.substr(token_end));
    if (bad != std::string_view::npos) {
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = token_end + bad;
    } else {
        outcome.status = ScanOutcome::Status::invalid_number;
        outcome.invalid_token = token;
    }
    return outcome;
}

ScanOutcome out_of_memory() noexcept {
    ScanOutcome outcome;
    outcome.status = ScanOutcome::Status::out_of_memory;
    return outcome;
}

ScanOutcome undecodable_at(std::size_t offset) noexcept {
    ScanOutcome outcome;
    outcome.status = ScanOutcome::Status::invalid_utf8;
    outcome.invalid_utf8_offset = offset;
    return outcome;
}

}  // namespace

// Not inlined: in the link-time optimised program, folded into main, the loop costs a few more
// instructions per number (callgrind).
[[gnu::noinline]] ScanOutcome scan_numbers(InputBytes& input, NumberList& numbers) {
    numbers.clear();
    // Numbers are written through a pointer of the loop's own, counted when the list may move
    // (at a checkpoint) and once the scan ends, however it ends.
    double* out = numbers.next();
    const auto ended = [&](ScanOutcome outcome) {
        numbers.added_until(out);
        return outcome;
    };
    const std::string_view text = input.bytes();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const auto offset = [&](const char* at) { return static_cast<std::size_t>(at - begin); };
    const char* next_checkpoint = begin;
    while (p < end) {
        if (p >= next_checkpoint) {
            input.release_before(p);
            numbers.added_until(out);
            const std::size_t left = static_cast<std::size_t>(end - p);
            if (!numbers.make_room(std::min(left, checkpoint_step) / 2 + 1, numbers.size() + left / 2 + 1))
                return ended(out_of_memory());
            out = numbers.next();
            next_checkpoint = p + checkpoint_step;
        }
        const unsigned char b = static_cast<unsigned char>(*p);
        if (ascii_white_space[b]) {
            ++p;
            continue;
        }
        if (b < 0x80) {
            // The usual token: a plain numeral, ended by white space that need not be looked at
            // again.
            const char* const after = read_plain_numeral(p, *out);
            if (after != nullptr) {
                ++out;
                p = after + 1;
                continue;
            }
        } else {
            const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, offset(p));
            if (d.length == 0) return ended(undecodable_at(offset(p)));
            if (math_lib::unicode::is_white_space(d.code_point)) {
                p += d.length;
                continue;
            }
        }
        // Any other token: find where it ends, decoding UTF-8 on the way.
        const char* start = p;
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                if (ascii_white_space[c]) break;
                ++p;
                continue;
            }
            const math_lib::unicode::Utf8Decoded d = math_lib::unicode::decode_utf8(text, offset(p));
            if (d.length == 0) return ended(undecodable_at(offset(p)));
            if (math_lib::unicode::is_white_space(d.code_point)) break;
            p += d.length;
        }
        const std::string_view token(start, static_cast<std::size_t>(p - start));
        const std::optional<double> x = parse_number(token);
        if (!x) return ended(refuse_token(text, offset(p), token));
        *out++ = *x;
    }
    return ended({});
}

}  // namespace stddev
