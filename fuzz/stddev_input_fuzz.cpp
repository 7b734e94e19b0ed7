// The whole input path of stddev on any bytes: either one line in the output form that reads back
// to a non-negative real or NaN, or one failure message of a known kind, never anything else. The
// numbers it reads are those that splitting by hand and the full syntax give.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "math_lib/unicode/characters.hpp"
#include "math_lib/unicode/utf8.hpp"
#include "number_syntax.hpp"
#include "scan.hpp"
#include "stddev_calc.hpp"

namespace {

bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

bool starts_with_any(const std::string& s, std::initializer_list<std::string_view> prefixes) {
    for (const std::string_view p : prefixes)
        if (s.starts_with(p)) return true;
    return false;
}

// The numbers of a valid UTF-8 text split the plain way, one code point at a time.
bool reference_numbers(std::string_view text, std::vector<double>& out) {
    std::string token;
    const auto flush = [&] {
        if (token.empty()) return true;
        const std::optional<double> x = stddev::parse_number(token);
        token.clear();
        if (!x) return false;
        out.push_back(*x);
        return true;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto d = math_lib::unicode::decode_utf8(text, i);
        if (math_lib::unicode::is_white_space(d.code_point)) {
            if (!flush()) return false;
        } else {
            token.append(text.substr(i, d.length));
        }
        i += d.length;
    }
    return flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::regex output_form(
        R"((nan|inf|0\.0|[1-9][0-9]*\.[0-9]+|0\.0{0,3}[1-9][0-9]*|[1-9](\.[0-9]*[1-9])?e[+-][0-9]{2,3})\n)");
    const bool valid_utf8 = math_lib::unicode::first_invalid_utf8(text) == std::string_view::npos;
    // Outlives a failure, whose token lies in it.
    stddev::InputBytes input;
    FUZZ_CHECK(input.assign(text));
    try {
        // The routines in the order main runs them.
        const stddev::NumberList numbers = stddev::_read_numbers(input);
        if (numbers.view().size() < 2) stddev::_fail("at least two numbers are required");
        const std::string line = stddev::_output_line(stddev::sample_stddev(numbers.view()));
        FUZZ_CHECK(valid_utf8);
        FUZZ_CHECK(std::regex_match(line, output_form));
        const double x = std::strtod(line.c_str(), nullptr);
        FUZZ_CHECK(std::isnan(x) || x >= 0.0);
    } catch (const stddev::Failure& failure) {
        std::string m;
        stddev::report(failure, [&](std::string_view piece) { m.append(piece); });
        FUZZ_CHECK(m.starts_with("stddev: ") && m.ends_with("\n"));
        m = m.substr(8, m.size() - 9);
        FUZZ_CHECK(m.find('\n') == std::string::npos);
        FUZZ_CHECK(math_lib::unicode::first_invalid_utf8(m) == std::string_view::npos);
        FUZZ_CHECK(starts_with_any(m, {"invalid number on input: ", "input is not valid UTF-8: ",
                                       "at least two numbers are required"}));
        FUZZ_CHECK(valid_utf8 == !m.starts_with("input is not valid UTF-8"));
    }
    if (valid_utf8) {
        std::vector<double> expected;
        const bool all_numbers = reference_numbers(text, expected);
        stddev::InputBytes scanned;
        FUZZ_CHECK(scanned.assign(text));
        stddev::NumberList list;
        const stddev::ScanOutcome outcome = stddev::scan_numbers(scanned, list);
        FUZZ_CHECK((outcome.status == stddev::ScanOutcome::Status::ok) == all_numbers);
        if (all_numbers) {
            FUZZ_CHECK(list.view().size() == expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                FUZZ_CHECK(same_real(list.view()[i], expected[i]));
        }
    }
    return 0;
}
