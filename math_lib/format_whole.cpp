// Whole numbers as Python's format() writes an int: in binary, octal, decimal and hexadecimal
// exactly, at any size, by GMP; in the real notations through the nearest real, as Python does.

#include <gmp.h>

#include <string>

#include "math_lib/detail/format_number.hpp"
#include "math_lib/detail/whole_access.hpp"

namespace math_lib::detail {

namespace {

// |w| in `base` (2 to 16; -16 for upper-case hexadecimal).
std::string magnitude_digits(const Whole& w, int base) {
    const WholeAccess::View view(w, true);
    const mpz_srcptr z = view.get();
    // mpz_sizeinbase takes only positive bases, hence -16 is flipped, and it counts neither sign
    // nor terminator, hence the 2 extra. For 255 in base 16 that is 2 + 2 = 4 bytes.
    std::string s(mpz_sizeinbase(z, base < 0 ? -base : base) + 2, '\0');
    mpz_get_str(s.data(), base, z);
    // Cut at the terminator mpz_get_str wrote, since the buffer is longer than the digits.
    s.resize(std::char_traits<char>::length(s.data()));
    return s;
}

}  // namespace

NumberText whole_number_text(const Whole& w, const FormatSpec& spec) {
    int base = 10;
    std::string_view prefix;
    switch (spec.type) {
        case 0:
        case 'd':
            break;
        case 'b':
            base = 2;
            prefix = "0b";
            break;
        case 'o':
            base = 8;
            prefix = "0o";
            break;
        case 'x':
            base = 16;
            prefix = "0x";
            break;
        case 'X':
            base = -16;
            prefix = "0X";
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case '%': {
            const std::optional<double> real = w.to_real();
            // refuse_format must not return here, as the next statement dereferences the optional.
            if (!real)
                refuse_format("Whole number too large to convert to a real, for format code '" +
                              std::string(1, static_cast<char>(spec.type)) + "'");
            // Returning here skips the two refusals below, so precision and 'z' stay allowed in
            // the real notations.
            return real_number_text(*real, spec, FormatKind::whole);
        }
        default:
            refuse_format_code(spec.type, FormatKind::whole);
    }
    if (spec.precision) refuse_format("Precision not allowed in integer format specifier");
    if (spec.no_negative_zero)
        refuse_format("Negative zero coercion (z) not allowed in integer format specifier");
    NumberText t;
    t.sign = w.sign() < 0 ? '-' : spec.sign == '+' ? '+' : spec.sign == ' ' ? ' ' : 0;
    if (spec.alternate) t.prefix = prefix;
    // Decimal digits group by thousands, the other bases by four: 65536 in hexadecimal is 10000,
    // grouped as 1 and 0000.
    t.group_size = base == 10 ? 3 : 4;
    if (base == 10) {
        t.body = w.to_string();
        // The sign travels in t.sign alone: -1234 gives '-' and the body "1234".
        if (w.sign() < 0) t.body.erase(0, 1);
    } else {
        t.body = magnitude_digits(w, base);
    }
    // The whole body is integer digits, with no point or exponent after them.
    t.digits = t.body.size();
    return t;
}

}  // namespace math_lib::detail
