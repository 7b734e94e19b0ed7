// Values under any format specification. The first byte picks the kind of value, the next bytes
// build it, and the rest is the spec, any bytes. format gives a text or throws format_spec_error,
// nothing else; the text is UTF-8; the empty spec writes to_string; a whole number in
// hexadecimal with its prefix reads back through read_operand.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_bytes.hpp"
#include "fuzz_check.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace {

using math_lib::Value;
using math_lib::Whole;

Value value(std::uint64_t kind, fuzz_support::Bytes& in) {
    switch (kind % 6) {
        case 0:
            return std::bit_cast<double>(in.take(8));  // every real: NaNs, infinities, subnormals
        case 1:
            return Whole(static_cast<std::int64_t>(in.take(8)));
        case 2: {
            std::optional<Whole> w = Whole::pow(3, in.take(2) % 5000);  // up to 7925 bits
            if (kind & 8) w = *(Whole(0) - *w);
            return *w;
        }
        case 3:
            return math_lib::NatExp(static_cast<std::int64_t>(static_cast<std::int8_t>(in.take(1))),
                                    static_cast<std::int64_t>(static_cast<std::int8_t>(in.take(1))));
        case 4:
            return math_lib::Root(std::bit_cast<double>(in.take(8)),
                                  static_cast<std::int64_t>(in.take(1) % 5));
        default: {
            std::string text;
            for (std::uint64_t n = in.take(1) % 8; n > 0; --n) text += static_cast<char>(in.take(1));
            return math_lib::Text{text};
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz_support::Bytes in{data + 1, size - 1};
    const Value v = value(data[0], in);
    const std::string_view spec(reinterpret_cast<const char*>(in.p), in.left);
    try {
        if (!std::holds_alternative<math_lib::Text>(v))
            FUZZ_CHECK(math_lib::format(v, "") == math_lib::to_string(v));
        if (const Whole* w = std::get_if<Whole>(&v)) {
            const std::string hex = math_lib::format(v, "#_x");
            const std::size_t sign = w->sign() < 0 ? 1 : 0;
            const std::optional<math_lib::OperandRead> back =
                math_lib::read_operand(std::string_view(hex).substr(sign));
            FUZZ_CHECK(back && back->length == hex.size() - sign);
            FUZZ_CHECK(math_lib::to_string(back->value) == math_lib::to_string(v).substr(sign));
        }
        const std::string text = math_lib::format(v, spec);
        FUZZ_CHECK(math_lib::unicode::first_invalid_utf8(text) == std::string_view::npos);
    } catch (const math_lib::format_spec_error&) {
    } catch (...) {
        FUZZ_CHECK(false && "format threw something else than format_spec_error");
    }
    return 0;
}
