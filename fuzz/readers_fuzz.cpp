// The notation readers on any text: a record whose fields are whole numbers (but the logarithm's
// default power, the real 1.0), or notation_error with a printable, valid UTF-8 message, never any
// other exception. The first byte picks the reader. The operand reader too: what it reads, it
// reads the same from the operand alone, so where an operand ends never depends on what follows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "math_lib/operations.hpp"
#include "printable_check.hpp"

namespace {

bool is_whole(const math_lib::Number& n) { return std::holds_alternative<math_lib::Whole>(n); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                const math_lib::NatExp e = math_lib::read_nat_exp_from_txt(text);
                FUZZ_CHECK(is_whole(e.val) && is_whole(e.pwr));
                FUZZ_CHECK(text.find_first_of("eE") != std::string_view::npos);
                break;
            }
            case 1: {
                const math_lib::Root r = math_lib::read_root_from_text(text);
                FUZZ_CHECK(is_whole(r.val) && is_whole(r.pwr));
                FUZZ_CHECK(text.find("_/") != std::string_view::npos);
                break;
            }
            case 3: {
                const std::optional<math_lib::OperandRead> r = math_lib::read_operand(text);
                if (!r) break;
                FUZZ_CHECK(r->length > 0 && r->length <= text.size());
                const std::optional<math_lib::OperandRead> alone =
                    math_lib::read_operand(text.substr(0, r->length));
                FUZZ_CHECK(alone && alone->length == r->length);
                FUZZ_CHECK(math_lib::to_string(alone->value) == math_lib::to_string(r->value));
                break;
            }
            default: {
                const math_lib::Logarithm l = math_lib::read_logarithm_from_text(text);
                FUZZ_CHECK(is_whole(l.val) && is_whole(l.base));
                FUZZ_CHECK(is_whole(l.pwr) || std::get<double>(l.pwr) == 1.0);
                FUZZ_CHECK(text.find("log") != std::string_view::npos);
            }
        }
    } catch (const math_lib::notation_error& e) {
        check_printable(e.what());
        FUZZ_CHECK(e.offset() <= text.size());  // within the text, or just past its end
    }
    return 0;
}
