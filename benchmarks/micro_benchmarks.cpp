// Costs of the pieces on the tool's per-number path: the number scanner, the output form, and each
// library call on reals.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "math_lib/operations.hpp"
#include "number_syntax.hpp"
#include "scan.hpp"
#include "stddev_calc.hpp"

namespace {

// A line of the mix like real data (benchmarks/make_inputs.py): an integer, a short decimal, or a
// real of 17 significant digits from 1e-6 to 1e6 in its shortest form, in equal shares at random.
void mixed_number(std::mt19937_64& rng, char* buf, std::size_t size) {
    const int kind = static_cast<int>(rng() % 3);
    if (kind == 0) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 6)(rng));
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.17g", rng() % 2 ? magnitude : -magnitude);
        const double x = std::strtod(digits, nullptr);
        const auto [end, ec] = std::to_chars(buf, buf + size - 2, x);
        (void)ec;
        end[0] = '\n';
        end[1] = '\0';
    } else if (kind == 1) {
        std::snprintf(buf, size, "%.2f\n", std::uniform_real_distribution<double>(-10000, 10000)(rng));
    } else {
        std::snprintf(buf, size, "%d\n", static_cast<int>(rng() % 2001) - 1000);
    }
}

std::string numbers_text(int shape, int count) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> uniform(-1e6, 1e6);
    std::string text;
    char buf[40];
    for (int i = 0; i < count; ++i) {
        if (shape == 0)
            std::snprintf(buf, sizeof buf, "%.17g\n", uniform(rng));
        else if (shape == 1)
            std::snprintf(buf, sizeof buf, "%.2f\n", uniform(rng) / 100);
        else if (shape == 2)
            std::snprintf(buf, sizeof buf, "%d\n", static_cast<int>(rng() % 2001) - 1000);
        else
            mixed_number(rng, buf, sizeof buf);
        text += buf;
    }
    return text;
}

// Splitting and converting a text of numbers, each fed to both sums as the tool does; items are
// numbers.
void scan_numbers(benchmark::State& state) {
    const std::string text = numbers_text(static_cast<int>(state.range(0)), 100000);
    for (auto _ : state) {
        stddev::TextSource source(text);
        stddev::Input input(source);
        stddev::RunningSums sums;
        stddev::scan_numbers(input, sums);
        benchmark::DoNotOptimize(sums.count());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(scan_numbers)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgNames({"doubles0_decimals1_integers2_mixed3"});

// The full number syntax on tokens the fast path leaves to it.
void parse_number_general(benchmark::State& state) {
    const std::vector<std::string> tokens = {"1.5e300", "-2_000.25", "\xd9\xa1\xd9\xa2\xd9\xa3", "Infinity",
                                             "1e-5"};
    for (auto _ : state)
        for (const std::string& t : tokens) benchmark::DoNotOptimize(stddev::parse_number(t));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(parse_number_general);

void output_line(benchmark::State& state) {
    double x = 2.138089935299395;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stddev::_output_line(x));
        x *= 1.0000001;
    }
}
BENCHMARK(output_line);

template <std::optional<math_lib::Value> (*Op)(const math_lib::Value&, const math_lib::Value&)>
void real_call(benchmark::State& state) {
    double a = 1.25, b = 3.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        std::optional<math_lib::Value> r = Op(a, b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(real_call<math_lib::summ>)->Name("summ_reals");
BENCHMARK(real_call<math_lib::difference>)->Name("difference_reals");
BENCHMARK(real_call<math_lib::multiply>)->Name("multiply_reals");
BENCHMARK(real_call<math_lib::divide>)->Name("divide_reals");
BENCHMARK(real_call<math_lib::power>)->Name("power_reals");
BENCHMARK(real_call<math_lib::root>)->Name("root_reals");

// The tool's one call with a whole operand: the mean's division by the count.
void divide_real_by_whole(benchmark::State& state) {
    const math_lib::Value n = math_lib::Whole(10000000);
    double total = 12345.678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(math_lib::divide(total, n));
    }
}
BENCHMARK(divide_real_by_whole);

}  // namespace
