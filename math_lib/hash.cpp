// Hashes consistent with ==: equal values hash equally, whatever way they were computed. Each
// Whole value has one form (held in its word exactly when it fits), so its form can be hashed.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "math_lib/detail/whole_access.hpp"
#include "math_lib/value.hpp"

namespace math_lib {

namespace {

// Mixes a word into a running hash: a multiply-xorshift finaliser, so that nearby values (1, 2, 3)
// spread over all bits.
std::uint64_t mix(std::uint64_t h, std::uint64_t word) noexcept {
    std::uint64_t x = h ^ (word + 0x9e3779b97f4a7c15 + (h << 6) + (h >> 2));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    return x ^ (x >> 31);
}

std::uint64_t hash_of(const Whole& w) noexcept {
    using Access = detail::WholeAccess;
    if (Access::is_small(w)) return mix(0, static_cast<std::uint64_t>(Access::small(w)));
    std::uint64_t h = mix(1, static_cast<std::uint64_t>(Access::size(w)));
    const mp_limb_t* limbs = Access::limbs(w);
    for (int i = 0, n = std::abs(Access::size(w)); i < n; ++i)
        h = mix(h, static_cast<std::uint64_t>(limbs[i]));
    return h;
}

std::uint64_t hash_of(double x) noexcept {
    if (x == 0.0) x = 0.0;  // 0.0 == -0.0
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return mix(2, bits);
}

std::uint64_t hash_of(const Number& n) noexcept {
    if (const double* d = std::get_if<double>(&n)) return hash_of(*d);
    return mix(3, hash_of(std::get<Whole>(n)));  // the whole 2 and the real 2.0 are not equal
}

std::uint64_t hash_of(std::string_view text) noexcept {
    std::uint64_t h = mix(4, text.size());
    while (text.size() >= 8) {
        // The first byte lowest, as the tail below, in either byte order: the hash is a result.
        std::uint64_t word;
        std::memcpy(&word, text.data(), sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        h = mix(h, word);
        text.remove_prefix(8);
    }
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        last |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return mix(h, last);
}

}  // namespace

std::size_t hash_value(const Whole& w) noexcept { return static_cast<std::size_t>(hash_of(w)); }

std::size_t hash_value(const Value& v) noexcept {
    std::uint64_t h = mix(5, v.index());
    if (const Whole* w = std::get_if<Whole>(&v)) h = mix(h, hash_of(*w));
    if (const double* d = std::get_if<double>(&v)) h = mix(h, hash_of(*d));
    if (const Text* t = std::get_if<Text>(&v)) h = mix(h, hash_of(t->text));
    if (const NatExp* e = std::get_if<NatExp>(&v)) h = mix(mix(h, hash_of(e->val)), hash_of(e->pwr));
    if (const Root* r = std::get_if<Root>(&v)) h = mix(mix(h, hash_of(r->val)), hash_of(r->pwr));
    if (const Logarithm* l = std::get_if<Logarithm>(&v))
        h = mix(mix(mix(h, hash_of(l->val)), hash_of(l->base)), hash_of(l->pwr));
    return static_cast<std::size_t>(h);
}

}  // namespace math_lib
