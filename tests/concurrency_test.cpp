// The library called from several threads at once, on operands they share, gives what it gives on
// one thread. Built with -DMATH_LIB_TSAN=ON, ThreadSanitizer also reports any data race it sees.

#include <cstddef>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

// Operands every thread reads at the same time: whole numbers well beyond 64 bits, and records.
const Value big = *factorial(Whole(200));
const Value big_divisor = *factorial(Whole(198));
const Value big_natexp = NatExp(*Whole::from_decimal("123456789012345678901234567890"), -7);
const Value log8 = Logarithm(8, 2, 2);
const Value root2 = Root(2, 2);
const Value text_operand = Text{"it's \x01"};

std::string shown(const std::optional<Value>& v) { return v ? to_string(*v) : "no result"; }

// A reader's record as text, or the message it refused the text with.
template <class Reader>
std::string read(Reader reader, const std::string& text) {
    try {
        return to_string(reader(text));
    } catch (const notation_error& e) {
        return e.what();
    }
}

// One of each kind of call, the cheap and the costly, the accepted and the refused.
const std::vector<std::function<std::string()>> calls = {
    [] { return shown(summ(0.1, 0.2)); },
    [] { return shown(summ(NatExp(15, 3), big_natexp)); },
    [] { return shown(difference(big, Whole(1))); },
    [] { return shown(difference(big, big_natexp)); },
    [] { return shown(multiply(big, big)); },
    [] { return shown(multiply(root2, Root(8, 2))); },
    [] { return shown(divide(big, big_divisor)); },
    [] { return shown(divide(log8, Logarithm(4, 2))); },
    [] { return shown(divide(1, 0)); },
    [] { return shown(summ(text_operand, 1)); },
    [] { return shown(power(big_natexp, 3)); },
    [] { return shown(root(root2, 3)); },
    [] { return shown(factorial(Whole(300))); },
    [] { return shown(factorial(big)); },
    [] { return shown(sin(30)); },
    [] { return shown(cos(log8)); },
    [] { return shown(text_operand); },
    [] { return read(read_nat_exp_from_txt, "25e-3"); },
    [] { return read(read_nat_exp_from_txt, "1.5e3"); },
    [] { return read(read_root_from_text, "\xd9\xa2_/1_000"); },
    [] { return read(read_root_from_text, "2/9"); },
    [] { return read(read_logarithm_from_text, "log2(8)"); },
    [] { return read(read_logarithm_from_text, "3LOG2(8)"); },
};

TEST(Concurrency, ThreadsSharingOperandsAgreeWithOneThread) {
    std::vector<std::string> expected;
    for (const auto& call : calls) expected.push_back(call());

    constexpr std::size_t threads = 4;
    constexpr int rounds = 200;
    // Each thread writes only its own count; the threads start together and begin at different
    // calls, so that different calls overlap.
    std::vector<std::size_t> mismatches(threads, 0);
    std::latch start(threads);
    std::vector<std::thread> running;
    for (std::size_t t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int r = 0; r < rounds; ++r) {
                for (std::size_t i = 0; i < calls.size(); ++i) {
                    const std::size_t k = (i + t * calls.size() / threads) % calls.size();
                    if (calls[k]() != expected[k]) ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& th : running) th.join();
    for (std::size_t t = 0; t < threads; ++t) EXPECT_EQ(mismatches[t], 0u) << "thread " << t;
}

}  // namespace
