#include "number_syntax.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "math_lib/unicode/digit_run.hpp"

namespace stddev {

namespace {

char lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool equals_ignoring_ascii_case(std::string_view text, std::string_view word) noexcept {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

// "inf", "infinity" or "nan" after the sign, in any mix of ASCII case.
std::optional<double> special_value(std::string_view word, bool negative) noexcept {
    if (equals_ignoring_ascii_case(word, "inf") || equals_ignoring_ascii_case(word, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (equals_ignoring_ascii_case(word, "nan"))
        return negative ? -std::numeric_limits<double>::quiet_NaN()
                        : std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// A numeral's value in a bounded form, 0.d1d2...dn x 10^point, gathered digit by digit, so that a
// numeral of any length converts in the same small room. Past `kept` significant digits only
// whether any later digit is nonzero matters: every midpoint between two reals has fewer
// significant digits than that (768 at most), so one nonzero digit standing for all of them
// rounds the same way.
class Significand {
public:
    static constexpr std::size_t kept = 800;

    void integer_digit(int value) noexcept {
        if (count_ == 0 && value == 0) return;  // a leading zero holds no value
        keep(value);
        ++point_;
    }
    void fraction_digit(int value) noexcept {
        if (count_ == 0 && value == 0) {
            --point_;
            return;
        }
        keep(value);
    }
    bool is_zero() const noexcept { return count_ == 0; }
    std::int64_t point() const noexcept { return point_; }

    // "0.<digits>e<exponent>" in `out`, which holds `text_room` bytes; gives its length.
    static constexpr std::size_t text_room = 2 + kept + 1 + 1 + 24;
    std::size_t write(char* out, std::int64_t exponent) const noexcept {
        std::size_t n = 0;
        out[n++] = '0';
        out[n++] = '.';
        for (std::size_t i = 0; i < count_; ++i) out[n++] = digits_[i];
        if (sticky_) out[n++] = '1';
        out[n++] = 'e';
        const auto [end, ec] = std::to_chars(out + n, out + text_room, exponent);
        (void)ec;
        return static_cast<std::size_t>(end - out);
    }

private:
    void keep(int value) noexcept {
        if (count_ < kept)
            digits_[count_++] = static_cast<char>('0' + value);
        else if (value != 0)
            sticky_ = true;
    }

    char digits_[kept];
    std::size_t count_ = 0;
    bool sticky_ = false;
    std::int64_t point_ = 0;  // the decimal exponent of the point before the first kept digit
};

// Beyond these decimal exponents (of 0.d1d2...) every numeral is infinity, or zero.
constexpr std::int64_t overflow_exponent = 400;
constexpr std::int64_t underflow_exponent = -400;
// The written exponent saturates here, far beyond both.
constexpr std::int64_t exponent_cap = 1'000'000'000'000;

std::optional<double> read_numeral(std::string_view body, bool negative) noexcept {
    Significand significand;
    const math_lib::unicode::DigitRun integer =
        math_lib::unicode::read_digit_run(body, 0, [&](int v) { significand.integer_digit(v); });
    std::size_t pos = integer.end;
    std::size_t digits = integer.digits;
    if (pos < body.size() && body[pos] == '.') {
        const math_lib::unicode::DigitRun fraction =
            math_lib::unicode::read_digit_run(body, pos + 1, [&](int v) { significand.fraction_digit(v); });
        pos = fraction.end;
        digits += fraction.digits;
    }
    if (digits == 0) return std::nullopt;
    std::int64_t exponent = 0;
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        ++pos;
        bool exponent_negative = false;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-'))
            exponent_negative = body[pos++] == '-';
        const math_lib::unicode::DigitRun written = math_lib::unicode::read_digit_run(body, pos, [&](int v) {
            if (exponent < exponent_cap) exponent = exponent * 10 + v;
        });
        if (written.digits == 0) return std::nullopt;
        pos = written.end;
        if (exponent_negative) exponent = -exponent;
    }
    if (pos != body.size()) return std::nullopt;

    const double zero = negative ? -0.0 : 0.0;
    const double infinity =
        negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (significand.is_zero()) return zero;
    const std::int64_t magnitude = significand.point() + exponent;
    if (magnitude > overflow_exponent) return infinity;
    if (magnitude < underflow_exponent) return zero;
    char text[Significand::text_room];
    const std::size_t length = significand.write(text, magnitude);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text, text + length, value);
    (void)ptr;
    // Out of range, the value is left unset: beyond the largest real, or below half the smallest.
    if (ec == std::errc::result_out_of_range) return magnitude > 0 ? infinity : zero;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parse_number(std::string_view token) noexcept {
    bool negative = false;
    std::string_view body = token;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (const std::optional<double> word = special_value(body, negative)) return word;
    return read_numeral(body, negative);
}

}  // namespace stddev
