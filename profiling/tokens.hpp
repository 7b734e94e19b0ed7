#pragma once
// The splitting of the bytes a window holds into tokens, each converted and its real handed to a
// sink: the readings that take the tokens a stretch at a time, and the one token that none of them
// takes, handed to the full syntax. A template on the sink, which is kept in registers through
// the readers' loops: it is compiled where scan_numbers is instantiated for the tool's sinks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "plain_numeral.hpp"
#include "reading.hpp"
#include "scan_window.hpp"
#include "token_end.hpp"
#include "uniform_numeral.hpp"
#include "white_space_mask.hpp"

// In an unnamed namespace, though in a header: one source alone compiles it (stddev_calc.cpp,
// through scan_loop.hpp), and GCC inlines functions local to a source more readily (callgrind,
// the benchmark's mix: 6 instructions a number more with them in a named namespace).
namespace stddev::tokens {
namespace {

using math_lib::unicode::ascii_white_space;

// The index of the lowest bit set in `bits`, and 63 for none: without a branch for none, which
// std::countr_zero takes where the target has no instruction for it.
inline int lowest_bit(std::uint64_t bits) noexcept { return __builtin_ctzll(bits | std::uint64_t{1} << 63); }

// The bits set in `bits`, counted in the word: std::popcount is a library call where the target
// has no instruction for it.
inline std::size_t bit_count(std::uint64_t bits) noexcept {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

// Where the tokens of the bytes held stopped.
struct Stop {
    enum Kind { more, bad_token, undecodable } kind;
    const char* at;  // more: the first byte not yet taken; bad_token: its start; undecodable
    const char* checked = nullptr;  // more: how far an unfinished token is known to hold no end
    const char* token_end = nullptr;  // bad_token
};

// The readers of a numeral that a stretch tries on each token before the plain reader: none, or
// the uniform reader. Each gives the numeral's end as read_plain_numeral does, or nullptr to leave
// the token, and reads up to `reach` bytes past its start.
struct NoFirstReader {
    static constexpr std::ptrdiff_t reach = 0;
    static const char* read(const char*, double&) noexcept { return nullptr; }
};
struct UniformFirst {
    static constexpr std::ptrdiff_t reach = uniform::reach;
    static const char* read(const char* p, double& x) noexcept { return read_uniform_numeral(p, x); }
};

// What a reading took from a stretch: its tokens, and how often their form changed where the
// reading counts it.
struct StretchRead {
    std::size_t taken = 0;
    std::optional<std::size_t> form_changes;
};

// The splitting of the bytes held into tokens, each converted and its real handed to the sink.
// Each reading takes a stretch from `p` on and tells what it took in a StretchRead; next_reading
// chooses the one for the stretch after it.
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
        if (window_.checked() > p) {
            double x;
            if (const std::optional<Stop> stop = convert_token(p, window_.checked(), p, x)) return *stop;
            sink_.add(x);
        }
        const char* const fast_end = final ? end : last_ascii_white_space(p, end);
        // Short tokens are read a run of blocks at a time, their starts found first; long ones
        // one after another, each from the end of the one before, whose reading hides that wait
        // and costs less than finding the starts; those in between the same way, by the uniform
        // reader where their forms vary from token to token. The tokens of the last stretch decide.
        Reading reading = Reading::blocks;
        while (p < end) {
            if (fast_end - p < block_size) {
                std::size_t taken = 0;
                UncountedForms forms;
                if (const std::optional<Stop> stop = take_one(p, fast_end, end, final, taken, sink_, forms))
                    return *stop;
                continue;
            }
            const char* const from = p;
            StretchRead read;
            std::optional<Stop> stop;
            switch (reading) {
                case Reading::blocks: {
                    // Counted in a local: through `read`, GCC unpacks the sums in the run's loop
                    // (callgrind: 5 instructions a number more on integers).
                    std::size_t taken = 0;
                    stop = take_run(p, fast_end, taken);
                    if (!stop && p == from) {
                        // A block with characters beyond ASCII, which may be white space: a
                        // character or token at a time up to the block's end.
                        UncountedForms forms;
                        for (const char* const limit = p + block_size; p < limit && !stop;)
                            stop = take_one(p, fast_end, end, final, taken, sink_, forms);
                    }
                    read.taken = taken;
                    break;
                }
                case Reading::varied:
                    stop = take_stretch<UniformFirst, FormChanges>(p, fast_end, end, final, read);
                    break;
                case Reading::regular:
                    stop = take_stretch<NoFirstReader, FormChanges>(p, fast_end, end, final, read);
                    break;
                case Reading::long_tokens:
                    stop = take_stretch<NoFirstReader, UncountedForms>(p, fast_end, end, final, read);
                    break;
            }
            if (stop) return *stop;
            reading = next_reading(static_cast<std::size_t>(p - from), read.taken, read.form_changes);
        }
        return {Stop::more, end, end};
    }

private:
    static constexpr std::ptrdiff_t block_size = 64;
    // Blocks taken at a time: their tokens' starts are gathered first, so that the tokens are then
    // read in one loop, whose end is mispredicted once for them all, not once a block.
    static constexpr int blocks_in_run = 16;
    static constexpr std::ptrdiff_t run_size = blocks_in_run * block_size;
    // Hands on every token that starts in the blocks of ASCII from `p` on, up to sixteen of them,
    // all before the fast path's end, counts them in `taken`, and moves `p` past them and the last
    // token; leaves `p` where it is when the first block holds a byte beyond ASCII. Each token's
    // start comes from the blocks' white space, not from the end of the token before it, so that
    // the tokens are read independently of each other.
    [[gnu::flatten]] std::optional<Stop> take_run(const char*& p, const char* fast_end, std::size_t& taken) {
        return with_local_sink([&](Sink& sink) { return take_run_into(p, fast_end, sink, taken); });
    }

    // Takes the characters and tokens from `p` on, one after another, up to a run's size of
    // bytes or the end: each numeral by `First` where it takes it (up to its reach from the fast
    // path's end), by the plain reader or the full syntax where not; their forms counted by `Forms`.
    template <class First, class Forms>
    [[gnu::flatten]] std::optional<Stop> take_stretch(const char*& p, const char* fast_end, const char* end,
                                                      bool final, StretchRead& read) {
        return with_local_sink([&](Sink& sink) -> std::optional<Stop> {
            // Locals, which can live in registers: stored through the references, they could be
            // the sums' count, and the sums would be stored and loaded again for every number.
            const char* q = p;
            std::size_t count = read.taken;
            Forms forms;
            const auto done = [&](std::optional<Stop> stop) {
                p = q;
                read.taken = count;
                read.form_changes = forms.counted();
                return stop;
            };
            const char* const limit = q + std::min(run_size, end - q);
            if constexpr (First::reach != 0) {
                const char* const first_limit =
                    q + std::max<std::ptrdiff_t>(0, std::min(limit - q, fast_end - q - First::reach));
                while (q < first_limit)
                    if (const std::optional<Stop> stop =
                            take_one<First>(q, fast_end, end, final, count, sink, forms))
                        return done(stop);
            }
            while (q < limit)
                if (const std::optional<Stop> stop = take_one(q, fast_end, end, final, count, sink, forms))
                    return done(stop);
            return done(std::nullopt);
        });
    }

    // Runs `take(sink)` on a local copy of a sink of a few words, which can live in registers:
    // through the reference its sums are stored and loaded again for every number, a chain of
    // memory round trips. Other sinks are used in place.
    template <class Take>
    std::optional<Stop> with_local_sink(Take take) {
        if constexpr (std::is_trivially_copyable_v<Sink>) {
            Sink local = sink_;
            const std::optional<Stop> stop = take(local);
            sink_ = local;
            return stop;
        } else {
            return take(sink_);
        }
    }

    std::optional<Stop> take_run_into(const char*& p, const char* fast_end, Sink& sink, std::size_t& taken) {
        const char* const base = p;
        // Offsets of the tokens' starts from `base`, eight written for every block whether it
        // has them or not, so that the gathering does not branch on their number.
        std::uint16_t starts[blocks_in_run * block_size + 8];
        std::size_t count = 0;
        // `p` is a token's start or white space; a block's first byte starts a token when the
        // previous block's last byte is white space.
        std::uint64_t white_before = 1;
        int blocks = 0;
        for (; blocks < blocks_in_run && fast_end - (base + blocks * block_size) >= block_size; ++blocks) {
            const BlockMasks masks = block_masks(base + blocks * block_size);
            if (masks.beyond_ascii != 0) break;
            std::uint64_t bits = ~masks.white & ((masks.white << 1) | white_before);
            white_before = masks.white >> 63;
            const auto offset = static_cast<std::uint16_t>(blocks * block_size);
            const std::size_t in_block = bit_count(bits);
            for (std::size_t i = 0; i < 8; ++i) {
                starts[count + i] = static_cast<std::uint16_t>(offset + lowest_bit(bits));
                bits &= bits - 1;
            }
            for (std::size_t i = 8; i < in_block; ++i) {
                starts[count + i] = static_cast<std::uint16_t>(offset + lowest_bit(bits));
                bits &= bits - 1;
            }
            count += in_block;
        }
        if (blocks == 0) return std::nullopt;
        taken = count;
        const char* last_end = base;
        for (std::size_t i = 0; i < count; ++i) {
            const char* const start = base + starts[i];
            double x;
            const char* after = read_plain_numeral(start, x);
            if (after == nullptr)
                if (const std::optional<Stop> stop = convert_token(start, start, after, x)) return stop;
            sink.add(x);
            last_end = after;
        }
        p = std::max(base + blocks * block_size, last_end);
        return std::nullopt;
    }

    // Takes the white space character or the token at `p`, moving `p` past it, and counts a token
    // in `taken`, its form in `forms`. Numerals are read by `First` first, for which the caller
    // keeps its reach readable.
    template <class First = NoFirstReader, class Forms>
    std::optional<Stop> take_one(const char*& p, const char* fast_end, const char* end, bool final,
                                 std::size_t& taken, Sink& sink, Forms& forms) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (ascii_white_space[b]) {
            ++p;
            return std::nullopt;
        }
        {
            // It takes no byte beyond ASCII, and leaves it to the tests below.
            double x;
            if (const char* const after = First::read(p, x)) {
                forms.count(after - p);
                sink.add(x);
                ++taken;
                p = after + 1;
                return std::nullopt;
            }
        }
        if (b < 0x80) {
            // The usual token: a plain numeral, ended by white space that need not be looked
            // at again.
            double x;
            // After the uniform reader, the numerals it leaves: more significant digits, longer.
            const char* const after = p < fast_end ? read_plain_numeral(p, x) : nullptr;
            if (after != nullptr) {
                forms.count(after - p);
                sink.add(x);
                ++taken;
                p = after + 1;
                return std::nullopt;
            }
        } else {
            if (!final && end - p < longest_character) return Stop{Stop::more, p, p};
            const math_lib::unicode::Utf8Decoded d =
                math_lib::unicode::decode_utf8(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
            if (d.length == 0) return Stop{Stop::undecodable, p};
            if (math_lib::unicode::is_white_space(d.code_point)) {
                p += d.length;
                return std::nullopt;
            }
        }
        ++taken;
        double x;
        if (const std::optional<Stop> stop = convert_token(p, p, p, x)) return stop;
        sink.add(x);
        return std::nullopt;
    }

    // The token at `start`, its end looked for from `from` on (every character before `from` is
    // known to be part of it), converted by the full syntax into `x`, with `after` set to its end.
    // A Stop instead where the scan cannot go past it: the token is cut by the read, holds an
    // undecodable byte, or is not a number. Out of line: the scan's loops rarely come here.
    [[gnu::noinline]] std::optional<Stop> convert_token(const char* start, const char* from,
                                                        const char*& after, double& x) {
        const TokenEnd e = find_token_end(from, window_.end(), window_.final());
        if (e.kind == TokenEnd::incomplete) return Stop{Stop::more, start, e.at};
        if (e.kind == TokenEnd::undecodable) return Stop{Stop::undecodable, e.at};
        const std::optional<double> value =
            parse_number(std::string_view(start, static_cast<std::size_t>(e.at - start)));
        if (!value) return Stop{Stop::bad_token, start, nullptr, e.at};
        x = *value;
        after = e.at;
        return std::nullopt;
    }

    const Window& window_;
    Sink& sink_;
};

}  // namespace
}  // namespace stddev::tokens
