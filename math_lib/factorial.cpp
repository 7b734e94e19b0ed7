// factorial: exact, up to the whole-number bound, and refused beyond it before any work is done.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// A lower bound on log2(n!) for n >= 1, from Stirling's n! >= sqrt(2 pi n) (n / e)^n. It is short
// of the exact value by less than 1 / (12 n ln 2) bits.
double log2_factorial_lower_bound(std::uint64_t n) noexcept {
    const double x = static_cast<double>(n);
    return x * std::log2(x / std::numbers::e) + 0.5 * std::log2(2.0 * std::numbers::pi * x);
}

constexpr std::array<std::int64_t, 21> small_factorials = [] {
    std::array<std::int64_t, 21> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * static_cast<std::int64_t>(i);
    return t;
}();

}  // namespace

std::optional<Value> factorial(const Value& base) {
    const Whole* n = std::get_if<Whole>(&base);
    if (n == nullptr) return std::nullopt;  // reals (even 5.0), text and records
    if (n->sign() < 0) return std::nullopt;
    // Anything beyond 64 bits is far beyond the bound.
    const std::optional<std::int64_t> small = n->to_int64();
    if (!small) return std::nullopt;
    // Decided on all 64 bits: GMP's unsigned long is 32 bits wide on some targets, and only a
    // base that passes the bound below is small enough for it.
    const auto k = static_cast<std::uint64_t>(*small);
    // The factorials that fit in 64 bits, from a table: no GMP, no heap.
    if (k < small_factorials.size()) return Value(Whole(small_factorials[static_cast<std::size_t>(k)]));
    // n! has more than max_whole_bits bits exactly when log2(n!) >= max_whole_bits. The bound is
    // short by under 1e-6 bits near there and rounds by far less, so a margin of 1e-6 decides every
    // n but those within that hair of the bound, which adopt checks exactly after computing.
    if (log2_factorial_lower_bound(k) >= static_cast<double>(max_whole_bits) + 1e-6) return std::nullopt;
    mpz_t r;
    mpz_init(r);
    mpz_fac_ui(r, static_cast<unsigned long>(k));  // k < 2^18 here
    std::optional<Whole> w = detail::WholeAccess::adopt(r);
    if (!w) return std::nullopt;
    return Value(std::move(*w));
}

}  // namespace math_lib
