#include "calc_format.hpp"

#include "calc_text.hpp"
#include "math_lib/characters.hpp"

namespace calc {

FormattedLine split_format(std::string_view line) {
    bool in_text = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') in_text = !in_text;
        if (line[i] != ':' || in_text) continue;
        FormattedLine form{trimmed(line.substr(0, i)), line.substr(i + 1), i + 1};
        // "x : .2f" as "x :.2f": one space after the ':' is the line's, not the spec's (a space
        // fill or sign then takes another).
        if (!form.spec->empty() && form.spec->front() == ' ') {
            form.spec->remove_prefix(1);
            ++form.spec_at;
        }
        return form;
    }
    return {line, std::nullopt, line.size()};
}

std::string shown_result(const Result& result, std::string_view line, const FormattedLine& form) {
    // An empty optional is the library's "no result": never an exception, so test before use.
    if (!result.value)
        return "no result: " + std::string(result.why ? math_lib::describe(*result.why) : "no value");
    if (!form.spec) return math_lib::to_string(*result.value);
    try {
        return math_lib::format(*result.value, *form.spec);
    } catch (const math_lib::format_spec_error& e) {
        // Quoted as every complaint quotes the line: a byte that is not UTF-8 as \xhh.
        throw Complaint("format " + math_lib::quoted(*form.spec) + " at column " +
                            std::to_string(shown_column(line, form.spec_at)) + ": " + e.what(),
                        form.spec_at);
    }
}

}  // namespace calc
