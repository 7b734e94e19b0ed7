// calc's expression reader on any line: a result, no result, or a complaint (calc's own or the
// library's notation_error), never another exception, a crash or an exhausted stack. A complaint is
// printable, valid UTF-8, and any column it names lies within the line or just past its end.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc_expression.hpp"
#include "fuzz_check.hpp"
#include "math_lib/operations.hpp"
#include "printable_check.hpp"

namespace {

void check_message(std::string_view m, std::string_view line) {
    check_printable(m);
    const std::string_view at = " at column ";
    const std::size_t found = m.rfind(at);
    if (found == std::string_view::npos) return;
    std::size_t column = 0;
    for (std::size_t i = found + at.size(); i < m.size() && m[i] >= '0' && m[i] <= '9'; ++i)
        column = column * 10 + static_cast<std::size_t>(m[i] - '0');
    FUZZ_CHECK(column >= 1 && column <= line.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const calc::LastResult last{math_lib::Value(math_lib::Whole(7))};
    try {
        const std::optional<math_lib::Value> result = calc::evaluate(line, &last);
        if (result) (void)math_lib::to_string(*result);
    } catch (const calc::Complaint& e) {
        check_message(e.what(), line);
    } catch (const math_lib::notation_error& e) {
        check_message(e.what(), line);
    }
    return 0;
}
