#pragma once
// A GMP integer that frees itself: the tests' own exact arithmetic, which the library's results are
// checked against.

#include <gmp.h>

#include <cstddef>
#include <string>

namespace test_support {

class GmpNumber {
public:
    GmpNumber() { mpz_init(z_); }
    explicit GmpNumber(unsigned long v) { mpz_init_set_ui(z_, v); }
    GmpNumber(const GmpNumber& o) { mpz_init_set(z_, o.z_); }
    GmpNumber(GmpNumber&& o) noexcept : GmpNumber() { mpz_swap(z_, o.z_); }
    GmpNumber& operator=(GmpNumber o) noexcept {
        mpz_swap(z_, o.z_);
        return *this;
    }
    ~GmpNumber() { mpz_clear(z_); }
    mpz_ptr get() noexcept { return z_; }
    mpz_srcptr get() const noexcept { return z_; }
    // Whether the value lies within [-2^63, 2^63), whatever the width of a long.
    bool fits_int64() const {
        const std::size_t bits = mpz_sizeinbase(z_, 2);
        return bits <= 63 || (bits == 64 && mpz_sgn(z_) < 0 && mpz_scan1(z_, 0) == 63);
    }
    // Decimal digits with a leading "-" for negative values.
    std::string text() const {
        std::string s(mpz_sizeinbase(z_, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, z_);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    }

private:
    mpz_t z_;
};

}  // namespace test_support
