// The one conversion of a decimal numeral to the nearest real, for every reader of the system:
// read_operand, and the stddev tool's full syntax and its fast path for plain numerals.

#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "math_lib/detail/exact_decimal.hpp"
#include "math_lib/operations.hpp"
#include "math_lib/unicode/digit_run.hpp"

namespace math_lib {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The most significant digits that always fit 64 bits.
constexpr std::size_t exact_digits = 19;

// A numeral's value in a bounded form, 0.d1d2...dn x 10^point, gathered digit by digit, so that a
// numeral of any length converts in the same small room. Past `kept` significant digits only
// whether any later digit is nonzero matters: every midpoint between two reals has fewer
// significant digits than that (768 at most), so one nonzero digit standing for all of them
// rounds the same way. The first 19 digits are also kept as an integer, which is all that most
// numerals need.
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
    // The decimal exponent of the point before the first digit.
    std::int64_t point() const noexcept { return point_; }
    // The digits as an integer, when there are few enough of them (trailing zeros left out).
    bool fits() const noexcept { return significant_ <= exact_digits; }
    std::uint64_t integer() const noexcept { return integer_; }
    std::int64_t integer_digits() const noexcept { return static_cast<std::int64_t>(significant_); }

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
        // Trailing zeros wait for a nonzero digit after them: "1500" is the integer 15.
        if (value == 0) {
            ++zeros_;
            return;
        }
        const std::size_t significant = significant_ + zeros_ + 1;
        if (significant <= exact_digits) {
            for (; zeros_ != 0; --zeros_) integer_ *= 10;
            integer_ = integer_ * 10 + static_cast<std::uint64_t>(value);
        }
        significant_ = significant;
        zeros_ = 0;
    }

    char digits_[kept];
    std::size_t count_ = 0;
    bool sticky_ = false;
    std::int64_t point_ = 0;
    std::uint64_t integer_ = 0;  // the significant digits up to the last nonzero one, while they fit
    std::size_t significant_ = 0;  // how many digits integer_ stands for (past 19: too many)
    std::size_t zeros_ = 0;  // zeros after the last nonzero digit
};

// Beyond these decimal exponents (of 0.d1d2...) every numeral is infinity, or zero.
constexpr std::int64_t overflow_exponent = 400;
constexpr std::int64_t underflow_exponent = -400;
// The written exponent saturates here, far beyond both.
constexpr std::int64_t exponent_cap = 1'000'000'000'000;

// The numeral 0.<digits>e<magnitude> of a Significand, converted from its text: for more digits
// than an integer holds, and for the rare integer whose product with a power of ten is too close
// to a midpoint for the 128-bit method to decide.
double real_of_text(const char* text, std::size_t length, std::int64_t magnitude) noexcept {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text, text + length, value);
    (void)ptr;
    // Out of range, the value is left unset: beyond the largest real, or below half the smallest.
    if (ec == std::errc::result_out_of_range) return magnitude > 0 ? infinity : 0.0;
    return value;
}

// digits x 10^exponent from its text, for the rare product with a power of ten too close to a
// midpoint for the 128-bit method to decide; apart from the usual path, which stays short.
[[gnu::cold, gnu::noinline]] double real_of_undecided_decimal(std::uint64_t digits,
                                                              std::int64_t exponent) noexcept {
    char text[2 + 20 + 1 + 24];
    text[0] = '0';
    text[1] = '.';
    char* const end_of_digits = std::to_chars(text + 2, text + 22, digits).ptr;
    const std::int64_t places = end_of_digits - (text + 2);
    *end_of_digits = 'e';
    char* const end = std::to_chars(end_of_digits + 1, text + sizeof text, exponent + places).ptr;
    return real_of_text(text, static_cast<std::size_t>(end - text), exponent + places);
}

// Beyond Clinger's fast path: digits too many for an exact real, or a power of ten too large.
double real_of_long_decimal(std::uint64_t digits, std::int64_t exponent) noexcept {
    // The 128-bit product with a power of five (Eisel and Lemire); it tells when it cannot decide.
    // Beyond its range of exponents it gives zero or infinity, as the real nearest is.
    const fast_float::adjusted_mantissa rounded =
        fast_float::compute_float<fast_float::binary_format<double>>(exponent, digits);
    if (rounded.power2 < 0) return real_of_undecided_decimal(digits, exponent);
    double value;
    fast_float::to_float(false, rounded, value);
    return value;
}

}  // namespace

double real_of_decimal(std::uint64_t digits, std::int64_t exponent) noexcept {
    if (detail::is_exact_decimal(digits, exponent)) return detail::real_of_exact_decimal(digits, exponent);
    return real_of_long_decimal(digits, exponent);
}

namespace {

// The general path: digits of any script, underscores, and every refusal.
std::optional<double> real_of_any_numeral(std::string_view numeral) noexcept {
    Significand significand;
    const unicode::DigitRun integer =
        unicode::read_digit_run(numeral, 0, [&](int v) { significand.integer_digit(v); });
    std::size_t pos = integer.end;
    std::size_t digits = integer.digits;
    if (pos < numeral.size() && numeral[pos] == '.') {
        const unicode::DigitRun fraction =
            unicode::read_digit_run(numeral, pos + 1, [&](int v) { significand.fraction_digit(v); });
        pos = fraction.end;
        digits += fraction.digits;
    }
    if (digits == 0) return std::nullopt;
    std::int64_t exponent = 0;
    if (pos < numeral.size() && (numeral[pos] == 'e' || numeral[pos] == 'E')) {
        ++pos;
        bool exponent_negative = false;
        if (pos < numeral.size() && (numeral[pos] == '+' || numeral[pos] == '-'))
            exponent_negative = numeral[pos++] == '-';
        const unicode::DigitRun written = unicode::read_digit_run(numeral, pos, [&](int v) {
            if (exponent < exponent_cap) exponent = exponent * 10 + v;
        });
        if (written.digits == 0) return std::nullopt;
        pos = written.end;
        if (exponent_negative) exponent = -exponent;
    }
    if (pos != numeral.size()) return std::nullopt;

    if (significand.is_zero()) return 0.0;
    const std::int64_t magnitude = significand.point() + exponent;
    if (magnitude > overflow_exponent) return infinity;
    if (magnitude < underflow_exponent) return 0.0;
    if (significand.fits())
        return real_of_decimal(significand.integer(), magnitude - significand.integer_digits());
    char text[Significand::text_room];
    const std::size_t length = significand.write(text, magnitude);
    return real_of_text(text, length, magnitude);
}

}  // namespace

std::optional<double> real_of_numeral(std::string_view numeral) noexcept {
    // A plain ASCII numeral, as most are, read in one pass by fast_float, which gives the same
    // correctly rounded real. It starts with a digit or a point (no sign, no "inf" or "nan"), and
    // all of it must be read: a numeral it stops in (an underscore, a digit of another script, a
    // bare exponent) goes to the general path, which reads it or refuses it.
    if (!numeral.empty() && ((numeral[0] >= '0' && numeral[0] <= '9') || numeral[0] == '.')) {
        const char* const end = numeral.data() + numeral.size();
        double value = 0.0;
        const fast_float::from_chars_result r = fast_float::from_chars(numeral.data(), end, value);
        if (r.ec == std::errc() && r.ptr == end) return value;
    }
    return real_of_any_numeral(numeral);
}

}  // namespace math_lib
