// The whole input path of stddev on any bytes: either one line in the output form that reads back
// to a non-negative real or NaN, or one failure message of a known kind, never anything else. The
// numbers it reads are those that splitting by hand and the full syntax give, and the one pass over
// the input, however its reads cut it, ends as the routines over the sequence in memory do.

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

// What the routines end with: the output line, or the whole failure message. The whole text in one
// window over the sequence in memory, or read `piece` bytes at a time through a window of `window`
// bytes in one pass.
std::string run_routines(std::string_view text, std::size_t window, std::size_t piece, bool one_pass) {
    stddev::TextSource source(text, piece);
    // Outlives a failure, whose token lies in it.
    stddev::Input input(source, window);
    try {
        // The routines in the order main runs them.
        double result;
        if (one_pass) {
            stddev::RunningSums sums;
            stddev::_feed_numbers(input, sums);
            if (sums.count() < 2) stddev::_fail("at least two numbers are required");
            result = sums.sample_stddev();
        } else {
            const std::vector<double> numbers = stddev::_read_numbers(input);
            if (numbers.size() < 2) stddev::_fail("at least two numbers are required");
            result = stddev::sample_stddev(numbers);
        }
        return stddev::_output_line(result);
    } catch (const stddev::Failure& failure) {
        std::string m;
        stddev::report(failure, [&](std::string_view piece_of) { m.append(piece_of); });
        return m;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::regex output_form(
        R"((nan|inf|0\.0|[1-9][0-9]*\.[0-9]+|0\.0{0,3}[1-9][0-9]*|[1-9](\.[0-9]*[1-9])?e[+-][0-9]{2,3})\n)");
    const bool valid_utf8 = math_lib::unicode::first_invalid_utf8(text) == std::string_view::npos;
    const std::string whole = run_routines(text, size + 1, size + 1, false);
    if (!whole.starts_with("stddev: ")) {
        FUZZ_CHECK(valid_utf8);
        FUZZ_CHECK(std::regex_match(whole, output_form));
        const double x = std::strtod(whole.c_str(), nullptr);
        FUZZ_CHECK(std::isnan(x) || x >= 0.0);
    } else {
        FUZZ_CHECK(whole.ends_with("\n"));
        const std::string m = whole.substr(8, whole.size() - 9);
        FUZZ_CHECK(m.find('\n') == std::string::npos);
        FUZZ_CHECK(math_lib::unicode::first_invalid_utf8(m) == std::string_view::npos);
        FUZZ_CHECK(starts_with_any(m, {"invalid number on input: ", "input is not valid UTF-8: ",
                                       "at least two numbers are required"}));
        FUZZ_CHECK(valid_utf8 == !m.starts_with("input is not valid UTF-8"));
    }
    // The one pass, its window and reads cut where the input's own bytes say, ends the same way.
    const std::size_t window = size == 0 ? 1 : 1 + data[0] % 32;
    const std::size_t piece = size < 2 ? 1 : 1 + data[size - 1] % 13;
    FUZZ_CHECK(run_routines(text, window, piece, true) == whole);
    if (valid_utf8) {
        std::vector<double> expected;
        const bool all_numbers = reference_numbers(text, expected);
        stddev::TextSource source(text);
        stddev::Input scanned(source);
        stddev::NumberCollector list;
        const stddev::ScanOutcome outcome = stddev::scan_numbers(scanned, list);
        FUZZ_CHECK((outcome.status == stddev::ScanOutcome::Status::ok) == all_numbers);
        if (all_numbers) {
            FUZZ_CHECK(list.numbers.size() == expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                FUZZ_CHECK(same_real(list.numbers[i], expected[i]));
        }
    }
    return 0;
}
