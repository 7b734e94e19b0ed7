// Hashes consistent with ==: equal values hash equally, whatever way they were computed. A Whole's
// own hash is in Whole's file, which knows its form.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "math_lib/detail/hash_mix.hpp"
#include "math_lib/detail/whole_operations.hpp"
#include "math_lib/unicode/ascii_words.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

namespace {

using detail::hash_mix;
using detail::hash_of;

std::uint64_t hash_of(double x) noexcept {
    if (x == 0.0) x = 0.0;  // 0.0 == -0.0
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return hash_mix(2, bits);
}

std::uint64_t hash_of(const Number& n) noexcept {
    if (const double* d = std::get_if<double>(&n)) return hash_of(*d);
    return hash_mix(3, hash_of(std::get<Whole>(n)));  // the whole 2 and the real 2.0 are not equal
}

std::uint64_t hash_of(std::string_view text) noexcept {
    std::uint64_t h = hash_mix(4, text.size());
    while (text.size() >= 8) {
        // The first byte lowest, as the tail below, in either byte order: the hash is a result.
        h = hash_mix(h, unicode::load8(text.data()));
        text.remove_prefix(8);
    }
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        last |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return hash_mix(h, last);
}

}  // namespace

std::size_t hash_value(const Value& v) noexcept {
    std::uint64_t h = hash_mix(5, v.index());
    if (const Whole* w = std::get_if<Whole>(&v)) h = hash_mix(h, hash_of(*w));
    if (const double* d = std::get_if<double>(&v)) h = hash_mix(h, hash_of(*d));
    if (const Text* t = std::get_if<Text>(&v)) h = hash_mix(h, hash_of(t->text));
    if (const NatExp* e = std::get_if<NatExp>(&v))
        h = hash_mix(hash_mix(h, hash_of(e->val)), hash_of(e->pwr));
    if (const Root* r = std::get_if<Root>(&v)) h = hash_mix(hash_mix(h, hash_of(r->val)), hash_of(r->pwr));
    if (const Logarithm* l = std::get_if<Logarithm>(&v))
        h = hash_mix(hash_mix(hash_mix(h, hash_of(l->val)), hash_of(l->base)), hash_of(l->pwr));
    return static_cast<std::size_t>(h);
}

}  // namespace math_lib
