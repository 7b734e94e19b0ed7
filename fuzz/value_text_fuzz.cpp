// Values and their text. The first byte picks the test. Even: a Value built from the bytes (every
// kind; reals of every bit pattern; whole numbers small and past the notations' 4300 digits; text
// with quotes, backslashes, characters that are not printable and bytes that are not UTF-8) reads
// back from to_string as the same value. Odd: the other bytes as a text for from_string, whose
// value, when there is one, is written as that very text.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.hpp"
#include "fuzz_values.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/utf8.hpp"

namespace {

using math_lib::Number;
using math_lib::Value;
using math_lib::Whole;

using fuzz_support::Bytes;

char32_t code_point(Bytes& in) {
    const std::uint64_t kind = in.take(1);
    switch (kind % 8) {
        case 0:
            return U"'\"\\ax\t\n\x7f"[kind / 8 % 8];  // quotes, backslash, controls
        case 1:
            return static_cast<char32_t>(in.take(1) % 0x20);
        case 2:
            return static_cast<char32_t>(0x80 + in.take(1) % 0x80);  // U+0080..U+00FF, printable or not
        case 3:
            return static_cast<char32_t>(0x2000 + in.take(1) % 0x80);  // spaces, marks, format characters
        case 4: {
            const auto cp = static_cast<char32_t>(in.take(3) % 0x110000);
            return cp >= 0xD800 && cp <= 0xDFFF ? cp - 0x800 : cp;  // no surrogates
        }
        default:
            return static_cast<char32_t>(0x20 + in.take(1) % 0x5F);  // printable ASCII
    }
}

// Whole numbers up to 20000 bits, beyond the 4300 digits of the notations; text of UTF-8 with
// quotes, backslashes and characters that are not printable, and bytes that are not UTF-8.
Value value(Bytes& in) {
    return fuzz_support::value(in, 20000, [](Bytes& bytes) {
        std::string text;
        for (std::uint64_t n = bytes.take(1) % 16; n > 0; --n) {
            if (bytes.take(1) % 4 == 0)
                text.push_back(static_cast<char>(bytes.take(1)));  // any byte, alone
            else
                math_lib::unicode::append_utf8(text, code_point(bytes));
        }
        return text;
    });
}

bool same_number(const Number& a, const Number& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x && y)
        return std::isnan(*x) ? std::isnan(*y)
                              : std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
    return a == b;
}

// Same kind and fields, reals to the bit, any NaN as any NaN.
bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) return same_number(*x, std::get<double>(b));
    if (const auto* e = std::get_if<math_lib::NatExp>(&a)) {
        const auto& f = std::get<math_lib::NatExp>(b);
        return same_number(e->val, f.val) && same_number(e->pwr, f.pwr);
    }
    if (const auto* r = std::get_if<math_lib::Root>(&a)) {
        const auto& s = std::get<math_lib::Root>(b);
        return same_number(r->val, s.val) && same_number(r->pwr, s.pwr);
    }
    if (const auto* l = std::get_if<math_lib::Logarithm>(&a)) {
        const auto& m = std::get<math_lib::Logarithm>(b);
        return same_number(l->val, m.val) && same_number(l->base, m.base) && same_number(l->pwr, m.pwr);
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    try {
        if (data[0] % 2 == 0) {
            Bytes in{data + 1, size - 1};
            const Value v = value(in);
            const std::optional<Value> back = math_lib::from_string(math_lib::to_string(v));
            FUZZ_CHECK(back && same(*back, v));
        } else {
            const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
            const std::optional<Value> read = math_lib::from_string(text);
            if (!read) return 0;
            const std::string written = math_lib::to_string(*read);
            FUZZ_CHECK(written == text);
            const std::optional<Value> again = math_lib::from_string(written);
            FUZZ_CHECK(again && same(*again, *read) && math_lib::to_string(*again) == written);
        }
    } catch (...) {
        FUZZ_CHECK(false && "from_string or to_string threw");
    }
    return 0;
}
