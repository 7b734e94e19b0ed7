// calc's expression reader on any line: a result, no result with the library's reason, or a
// complaint, never another exception, a crash or an exhausted stack. A complaint is printable,
// valid UTF-8, points into the line, and any column it names lies within the line as shown or just
// past its end.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc_expression.hpp"
#include "calc_text.hpp"
#include "fuzz_check.hpp"
#include "math_lib/operations.hpp"
#include "printable_check.hpp"

namespace {

void check_message(std::string_view m, std::string_view line) {
    const std::size_t shown_length = calc::shown_column(line, line.size()) - 1;
    check_printable(m);
    const std::string_view at = " at column ";
    const std::size_t found = m.rfind(at);
    if (found == std::string_view::npos) return;
    std::size_t column = 0;
    for (std::size_t i = found + at.size(); i < m.size() && m[i] >= '0' && m[i] <= '9'; ++i)
        column = column * 10 + static_cast<std::size_t>(m[i] - '0');
    FUZZ_CHECK(column >= 1 && column <= shown_length + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    calc::Memory memory;
    memory.ans = calc::Result{math_lib::Value(math_lib::Whole(7)), std::nullopt};
    memory.variables.emplace("x", math_lib::Value(2.5));
    try {
        const calc::LineResult r = calc::evaluate(line, memory);
        FUZZ_CHECK(r.result.value.has_value() != r.result.why.has_value());
        if (r.result.value) (void)math_lib::to_string(*r.result.value);
    } catch (const calc::Complaint& e) {
        FUZZ_CHECK(e.at() <= line.size());
        check_message(e.what(), line);
    }
    return 0;
}
