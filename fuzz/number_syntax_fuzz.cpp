// The number syntax on any token: an accepted token converts to the real that C's strtod gives
// its plain ASCII form (digits mapped, underscores and "+" dropped); a refused one is shown quoted,
// with nothing unprintable left raw.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "printable_check.hpp"
#include "scan.hpp"
#include "stddev_calc.hpp"
#include "uniform_numeral.hpp"

namespace {

using math_lib::unicode::decode_utf8;

bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// The token as strtod would read it, or empty when a character has no ASCII form.
std::string ascii_form(std::string_view token) {
    std::string out;
    for (std::size_t i = 0; i < token.size();) {
        const auto d = decode_utf8(token, i);
        i += d.length;
        if (d.code_point == '_') continue;
        if (d.code_point < 0x80) {
            out.push_back(static_cast<char>(d.code_point));
            continue;
        }
        const int digit = math_lib::unicode::decimal_digit_value(d.code_point);
        if (digit < 0) return "";
        out.push_back(static_cast<char>('0' + digit));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    // Tokens are valid UTF-8 without white space: the tool never forms any other.
    if (size == 0 || math_lib::unicode::first_invalid_utf8(token) != std::string_view::npos) return 0;
    for (std::size_t i = 0; i < token.size();) {
        const auto d = decode_utf8(token, i);
        if (math_lib::unicode::is_white_space(d.code_point)) return 0;
        i += d.length;
    }
    const std::optional<double> value = stddev::parse_number(token);

    // The tool's fast path agrees with the full syntax on the same token.
    stddev::TextSource source(token);
    stddev::Input input(source);
    stddev::NumberCollector list;
    const stddev::ScanOutcome outcome = stddev::scan_numbers(input, list);
    FUZZ_CHECK((outcome.status == stddev::ScanOutcome::Status::ok) == value.has_value());

    // The uniform reader of mixed forms too, on the token with its reach of white space after it.
    const std::string padded = std::string(token) + std::string(stddev::uniform::reach + 1, ' ');
    double uniform = 0;
    const char* const uniform_end = stddev::read_uniform_numeral(padded.data(), uniform);
    if (uniform_end != nullptr) {
        FUZZ_CHECK(value.has_value() && same_real(uniform, *value));
        FUZZ_CHECK(uniform_end == padded.data() + token.size());
    }

    if (value) {
        FUZZ_CHECK(list.numbers.size() == 1 && same_real(list.numbers[0], *value));
        std::string ascii = ascii_form(token);
        FUZZ_CHECK(!ascii.empty());
        if (ascii[0] == '+') ascii.erase(0, 1);
        const double expected = std::strtod(ascii.c_str(), nullptr);
        FUZZ_CHECK(same_real(*value, expected) || (std::isnan(*value) && std::isnan(expected)));
    } else {
        FUZZ_CHECK(outcome.invalid_token == token);
        const std::string shown = math_lib::to_string(math_lib::Text{std::string(token)});
        FUZZ_CHECK(shown.size() >= 2 && (shown.front() == '\'' || shown.front() == '"') &&
                   shown.back() == shown.front());
        check_printable(shown);
    }
    return 0;
}
