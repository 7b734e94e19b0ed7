// The library's operations, each beside its anchor in the same binary: raw GMP writing a fresh
// result for whole numbers, to_chars and from_chars for texts, the C library for reals. Compare
// each pair's CPU time; the ratio is the figure that matters.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "math_lib/operations.hpp"

namespace {

using math_lib::Value;
using math_lib::Whole;

// A whole number of `bits` bits (the top one set), from a seeded generator.
Whole random_whole(unsigned bits, std::mt19937_64& rng) {
    // The leading 1 fixes the length, so 4 bits give a value from 8 to 15. Each lower digit takes
    // one draw from the generator, bits - 1 draws in all.
    std::string digits = "1";
    for (unsigned i = 1; i < bits; ++i) digits.push_back(rng() % 2 ? '1' : '0');
    mpz_t z;
    mpz_init_set_str(z, digits.c_str(), 2);
    char* decimal = mpz_get_str(nullptr, 10, z);
    Whole w = *Whole::from_decimal(decimal);
    // With a null buffer, mpz_get_str allocates through GMP's current allocator, so the text must
    // go back through the matching release function. That function also wants the block's size:
    // the digits plus the terminating zero.
    void (*release)(void*, std::size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(decimal, std::strlen(decimal) + 1);
    mpz_clear(z);
    return w;
}

// Gives z the number random_whole would return for the same generator state, since both take the
// same draws in the same order. z must already be initialized.
void set_random(mpz_t z, unsigned bits, std::mt19937_64& rng) {
    std::string digits = "1";
    for (unsigned i = 1; i < bits; ++i) digits.push_back(rng() % 2 ? '1' : '0');
    mpz_set_str(z, digits.c_str(), 2);
}

using Operation = std::optional<Value> (*)(const Value&, const Value&);

// The operation is a template argument, so each instance calls one known function. The operands
// are built before the loop, and only the call and the destruction of its result are timed.
template <Operation op>
void library_wholes(benchmark::State& state) {
    std::mt19937_64 rng(1);
    const unsigned bits = static_cast<unsigned>(state.range(0));
    // Having one bit more, a is the larger, so the difference is positive: at 30 bits a is at
    // least 2^29 and b is below it. a must be drawn before b, as in gmp_wholes, for both to work
    // on the same numbers.
    const Value a = random_whole(bits, rng), b = random_whole(bits - 1, rng);
    for (auto _ : state) {
        std::optional<Value> r = op(a, b);
        benchmark::DoNotOptimize(r);
    }
}

template <void (*op)(mpz_ptr, mpz_srcptr, mpz_srcptr)>
void gmp_wholes(benchmark::State& state) {
    std::mt19937_64 rng(1);
    const unsigned bits = static_cast<unsigned>(state.range(0));
    mpz_t a, b;
    mpz_inits(a, b, nullptr);
    set_random(a, bits, rng);
    set_random(b, bits - 1, rng);
    for (auto _ : state) {
        mpz_t r;  // a fresh result, as the library's is
        mpz_init(r);
        op(r, a, b);
        benchmark::DoNotOptimize(r);
        mpz_clear(r);
    }
    mpz_clears(a, b, nullptr);
}

#define WHOLE_SIZES Arg(30)->Arg(64)->Arg(1024)->Arg(100000)
BENCHMARK(library_wholes<math_lib::summ>)->Name("summ/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_add>)->Name("summ/gmp")->WHOLE_SIZES;
BENCHMARK(library_wholes<math_lib::difference>)->Name("difference/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_sub>)->Name("difference/gmp")->WHOLE_SIZES;
// Floor division and the divisors: a dividend of `bits` bits by a divisor of one bit fewer.
BENCHMARK(library_wholes<math_lib::quotient>)->Name("quotient/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_fdiv_q>)->Name("quotient/gmp")->WHOLE_SIZES;
BENCHMARK(library_wholes<math_lib::remainder>)->Name("remainder/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_fdiv_r>)->Name("remainder/gmp")->WHOLE_SIZES;
BENCHMARK(library_wholes<math_lib::gcd>)->Name("gcd/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_gcd>)->Name("gcd/gmp")->WHOLE_SIZES;
BENCHMARK(library_wholes<math_lib::lcm>)->Name("lcm/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_lcm>)->Name("lcm/gmp")->WHOLE_SIZES;
BENCHMARK(library_wholes<math_lib::multiply>)->Name("multiply/library")->WHOLE_SIZES;
BENCHMARK(gmp_wholes<mpz_mul>)->Name("multiply/gmp")->WHOLE_SIZES;

// A quotient of two wholes is a real: the anchor scales the dividend so that the quotient has 64
// bits, divides once and converts.
void divide_library(benchmark::State& state) {
    std::mt19937_64 rng(2);
    const Value a = random_whole(64, rng), b = random_whole(60, rng);
    for (auto _ : state) {
        std::optional<Value> r = math_lib::divide(a, b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(divide_library)->Name("divide_64/library");

// Uses the seed, sizes and drawing order of divide_library, so both divide the same two numbers.
void divide_gmp(benchmark::State& state) {
    std::mt19937_64 rng(2);
    mpz_t a, b;
    mpz_inits(a, b, nullptr);
    set_random(a, 64, rng);
    set_random(b, 60, rng);
    for (auto _ : state) {
        mpz_t q;
        mpz_init(q);
        // The plain quotient lies between 2^63 / 2^60 = 8 and 2^64 / 2^59 = 32, so whole division
        // alone would keep at most 5 bits. Shifting the dividend by 60 first yields at least 64,
        // more than a double's 53, and ldexp takes the factor out again.
        mpz_mul_2exp(q, a, 60);
        mpz_tdiv_q(q, q, b);
        double x = std::ldexp(mpz_get_d(q), -60);
        benchmark::DoNotOptimize(x);
        mpz_clear(q);
    }
    mpz_clears(a, b, nullptr);
}
BENCHMARK(divide_gmp)->Name("divide_64/gmp");

void factorial_library(benchmark::State& state) {
    const Value n = Whole(state.range(0));
    for (auto _ : state) {
        std::optional<Value> r = math_lib::factorial(n);
        benchmark::DoNotOptimize(r);
    }
}
#define FACTORIAL_SIZES Arg(20)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(254016)
BENCHMARK(factorial_library)->Name("factorial/library")->FACTORIAL_SIZES;

void factorial_gmp(benchmark::State& state) {
    for (auto _ : state) {
        mpz_t r;
        mpz_init(r);
        mpz_fac_ui(r, static_cast<unsigned long>(state.range(0)));
        benchmark::DoNotOptimize(r);
        mpz_clear(r);
    }
}
BENCHMARK(factorial_gmp)->Name("factorial/gmp")->FACTORIAL_SIZES;

// Decimal numerals of `digits` digits (the first not 0), from a seeded generator: the reader of
// whole numbers beside GMP reading the same digits into a fresh integer.
std::string decimal_digits(std::size_t digits) {
    std::mt19937_64 rng(4);
    std::string text(1, static_cast<char>('1' + rng() % 9));
    while (text.size() < digits) text.push_back(static_cast<char>('0' + rng() % 10));
    return text;
}

void from_decimal_library(benchmark::State& state) {
    const std::string text = decimal_digits(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::optional<Whole> w = Whole::from_decimal(text);
        benchmark::DoNotOptimize(w);
    }
}

void from_decimal_gmp(benchmark::State& state) {
    const std::string text = decimal_digits(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        mpz_t r;
        mpz_init(r);
        mpz_set_str(r, text.c_str(), 10);
        benchmark::DoNotOptimize(r);
        mpz_clear(r);
    }
}

// From the longest numeral that fits 64 bits to near the bound on whole numbers (1,262,612 digits).
#define DECIMAL_SIZES Arg(18)->Arg(19)->Arg(20)->Arg(100)->Arg(1000)->Arg(4300)->Arg(100000)->Arg(1000000)
BENCHMARK(from_decimal_library)->Name("from_decimal/library")->DECIMAL_SIZES;
BENCHMARK(from_decimal_gmp)->Name("from_decimal/mpz_set_str")->DECIMAL_SIZES;

void power_library(benchmark::State& state) {
    // 3^100 needs 159 bits, far beyond a double's 53, so the libm anchor computes a rounded value.
    const Value base = Whole(3), exponent = Whole(100);
    for (auto _ : state) {
        std::optional<Value> r = math_lib::power(base, exponent);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(power_library)->Name("power_3_100/library");

// Powers with results of many limbs: a one-limb base, an even one, and one of many limbs (its
// exponent in the row's name), beside GMP powering into a fresh integer.
struct WholePower {
    const char* base;
    std::uint64_t exponent;
};
constexpr WholePower whole_powers[] = {
    {"3", 100000}, {"1000000", 20000}, {"123456789012345678901234567890123456789", 1000}};

void power_whole_library(benchmark::State& state) {
    const WholePower& p = whole_powers[state.range(0)];
    const Whole base = *Whole::from_decimal(p.base);
    for (auto _ : state) {
        std::optional<Whole> r = Whole::pow(base, p.exponent);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(power_whole_library)->Name("power_whole/library")->DenseRange(0, 2);

void power_whole_gmp(benchmark::State& state) {
    const WholePower& p = whole_powers[state.range(0)];
    mpz_t base;
    mpz_init_set_str(base, p.base, 10);
    for (auto _ : state) {
        mpz_t r;
        mpz_init(r);
        mpz_pow_ui(r, base, static_cast<unsigned long>(p.exponent));
        benchmark::DoNotOptimize(r);
        mpz_clear(r);
    }
    mpz_clear(base);
}
BENCHMARK(power_whole_gmp)->Name("power_whole/gmp")->DenseRange(0, 2);

void power_libm(benchmark::State& state) {
    double base = 3, exponent = 100;
    for (auto _ : state) {
        // Makes the compiler assume the operands may have changed; otherwise it could compute the
        // power once, or at compile time, and leave the loop empty.
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(exponent);
        double r = std::pow(base, exponent);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(power_libm)->Name("power_3_100/libm");

// Reals: random bit patterns (long shortest forms) and short decimals.
std::vector<double> reals(bool short_ones) {
    // The fixed seed gives both to_string benchmarks the same list. Its length, 1024, is a power
    // of two, so callers can wrap their index with & 1023.
    std::mt19937_64 rng(3);
    std::vector<double> out;
    const double shorts[] = {0.1, 2.5, 1e-5, 3.0, 1234.5, 1e100, 0.0001, 7e22};
    for (int i = 0; i < 1024; ++i) {
        if (short_ones) {
            out.push_back(shorts[i % 8]);
        } else {
            double x;
            // Infinities and NaNs, about one pattern in 2048, are drawn again. The rest spread
            // over the whole range of exponents.
            do x = std::bit_cast<double>(rng());
            while (!std::isfinite(x));
            out.push_back(x);
        }
    }
    return out;
}

void to_string_library(benchmark::State& state) {
    const std::vector<double> xs = reals(state.range(0) != 0);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = math_lib::to_string(xs[i++ & 1023]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(to_string_library)->Name("to_string/library")->ArgName("short")->Arg(0)->Arg(1);

// The same reals held as Values already, as a program that shows its values has them: the row
// above also builds and destroys a Value for each call, which to_chars' row does not.
void to_string_library_values(benchmark::State& state) {
    const std::vector<double> xs = reals(state.range(0) != 0);
    const std::vector<math_lib::Value> values(xs.begin(), xs.end());
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = math_lib::to_string(values[i++ & 1023]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(to_string_library_values)->Name("to_string/library_values")->ArgName("short")->Arg(0)->Arg(1);

void to_string_to_chars(benchmark::State& state) {
    const std::vector<double> xs = reals(state.range(0) != 0);
    std::size_t i = 0;
    for (auto _ : state) {
        // The longest shortest form, such as -1.7976931348623157e+308, has 24 characters, so 32
        // always suffice. to_chars writes no terminating zero, hence the string is built from the
        // end pointer.
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, xs[i++ & 1023]);
        std::string s(buffer, end);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(to_string_to_chars)->Name("to_string/to_chars")->ArgName("short")->Arg(0)->Arg(1);

// format of reals as a program shows amounts, beside to_chars with the same precision into a
// std::string: what the spec's reading and the layout add. Reals from -1e6 to 1e6.
std::vector<math_lib::Value> amounts() {
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> amount(-1e6, 1e6);
    std::vector<math_lib::Value> out;
    for (int i = 0; i < 1024; ++i) out.emplace_back(amount(rng));
    return out;
}

void format_library(benchmark::State& state, const char* spec) {
    const std::vector<math_lib::Value> values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = math_lib::format(values[i++ & 1023], spec);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(format_library, fixed, ".2f")->Name("format_.2f/library");
BENCHMARK_CAPTURE(format_library, grouped, ",.2f")->Name("format_,.2f/library");

void format_to_chars(benchmark::State& state) {
    const std::vector<math_lib::Value> values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[48];
        const double x = std::get<double>(values[i++ & 1023]);
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
        std::string s(buffer, end);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(format_to_chars)->Name("format_.2f/to_chars");

void read_nat_exp_library(benchmark::State& state) {
    for (auto _ : state) {
        math_lib::NatExp e = math_lib::read_nat_exp_from_txt("25e-3");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(read_nat_exp_library)->Name("read_nat_exp/library");

void read_root_library(benchmark::State& state) {
    for (auto _ : state) {
        math_lib::Root r = math_lib::read_root_from_text("2_/9");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(read_root_library)->Name("read_root/library");

void read_logarithm_library(benchmark::State& state) {
    for (auto _ : state) {
        math_lib::Logarithm l = math_lib::read_logarithm_from_text("3log2(8)");
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(read_logarithm_library)->Name("read_logarithm/library");

// The anchor of a reader: from_chars of the whole numbers in its text ("25e-3", "2_/9",
// "3log2(8)").
enum class Pieces { nat_exp, root, logarithm };

template <Pieces pieces>
void from_chars_numbers(benchmark::State& state) {
    static constexpr const char* texts[][3] = {{"25", "-3"}, {"2", "9"}, {"3", "2", "8"}};
    constexpr int which = static_cast<int>(pieces);
    constexpr int count = pieces == Pieces::logarithm ? 3 : 2;
    for (auto _ : state) {
        for (int k = 0; k < count; ++k) {
            const char* t = texts[which][k];
            long v = 0;
            std::from_chars(t, t + std::strlen(t), v);
            benchmark::DoNotOptimize(v);
        }
    }
}
BENCHMARK(from_chars_numbers<Pieces::nat_exp>)->Name("read_nat_exp/from_chars");
BENCHMARK(from_chars_numbers<Pieces::root>)->Name("read_root/from_chars");
BENCHMARK(from_chars_numbers<Pieces::logarithm>)->Name("read_logarithm/from_chars");

// The conversion of a real numeral that read_operand and the stddev tool share, beside from_chars
// of the same numerals (a short decimal, 17 digits, 17 digits with an exponent, 25 digits).
constexpr std::string_view real_numerals[] = {"-7022.63", "0.0043609693125840543", "1.7290442887023985e-06",
                                              "3.1415926535897932384626434"};

void real_of_numeral_library(benchmark::State& state) {
    const std::string_view numeral = real_numerals[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(math_lib::real_of_numeral(numeral));
}
BENCHMARK(real_of_numeral_library)->Name("real_of_numeral/library")->DenseRange(0, 3);

void real_of_numeral_from_chars(benchmark::State& state) {
    const std::string_view numeral = real_numerals[state.range(0)];
    for (auto _ : state) {
        double x = 0;
        std::from_chars(numeral.data(), numeral.data() + numeral.size(), x);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(real_of_numeral_from_chars)->Name("real_of_numeral/from_chars")->DenseRange(0, 3);

// The angle is in degrees and becomes a Value inside the loop, so that conversion is part of the
// measured time.
template <std::optional<Value> (*op)(const Value&)>
void trig_library(benchmark::State& state) {
    double angle = 30.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(angle);
        std::optional<Value> r = op(angle);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(trig_library<math_lib::sin>)->Name("sin/library");
BENCHMARK(trig_library<math_lib::cos>)->Name("cos/library");

void sin_libm(benchmark::State& state) {
    double angle = 30.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(angle);
        // libm takes radians: 30 degrees become about 0.5236, whose sine is 0.5. The bracketed
        // factor is a constant, leaving one multiplication beside the call.
        double r = std::sin(angle * (std::numbers::pi / 180.0));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(sin_libm)->Name("sin/libm");

// The other functions on a real beside the C library's own: the library adds its kind test, its
// conversion of degrees and its checks of the domain or the bound.
BENCHMARK(trig_library<math_lib::tan>)->Name("tan/library");
void tan_libm(benchmark::State& state) {
    double angle = 30.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(angle);
        double r = std::tan(angle * (std::numbers::pi / 180.0));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(tan_libm)->Name("tan/libm");

template <std::optional<Value> (*op)(const Value&)>
void function_library(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        std::optional<Value> r = op(x);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(function_library<math_lib::exp>)->Name("exp/library");
BENCHMARK(function_library<math_lib::asin>)->Name("asin/library");

template <double (*function)(double)>
void function_libm(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        double r = function(x);
        benchmark::DoNotOptimize(r);
    }
}
double libm_exp(double x) { return std::exp(x); }
double libm_asin(double x) { return std::asin(x); }
BENCHMARK(function_libm<libm_exp>)->Name("exp/libm");
BENCHMARK(function_libm<libm_asin>)->Name("asin/libm");

}  // namespace
