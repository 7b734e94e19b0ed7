// why_no_result: the reason that the operation's own order of checks gives where it refuses. The
// same code gives the operations their results, so the two cannot disagree.

#include "math_lib/no_result.hpp"

#include "math_lib/detail/operation_outcomes.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

// Runs the whole operation through its outcome function and keeps only the reason, dropping any
// value, so asking costs as much as computing. The switch has no default, which lets a compiler
// warn when an enumerator has no case.
std::optional<NoResult> why_no_result(Operation op, const Value& val1, const Value& val2) {
    switch (op) {
        case Operation::summ:
            return detail::summ_outcome(val1, val2).reason();
        case Operation::difference:
            return detail::difference_outcome(val1, val2).reason();
        case Operation::multiply:
            return detail::multiply_outcome(val1, val2).reason();
        case Operation::divide:
            return detail::divide_outcome(val1, val2).reason();
        case Operation::power:
            return detail::power_outcome(val1, val2).reason();
        case Operation::root:
            return detail::root_outcome(val1, val2).reason();
        // A NatExp changes sign in its val alone, without its value being worked out: 1e400 gives
        // no reason here although it is beyond the reals.
        case Operation::negate:
            return detail::negate_outcome(val1).reason();
        case Operation::factorial:
            return detail::factorial_outcome(val1).reason();
        case Operation::sin:
            return detail::sin_outcome(val1).reason();
        case Operation::cos:
            return detail::cos_outcome(val1).reason();
        case Operation::exact_power:
            return detail::exact_power_outcome(val1, val2).reason();
        case Operation::quotient:
            return detail::quotient_outcome(val1, val2).reason();
        case Operation::remainder:
            return detail::remainder_outcome(val1, val2).reason();
        case Operation::gcd:
            return detail::gcd_outcome(val1, val2).reason();
        case Operation::lcm:
            return detail::lcm_outcome(val1, val2).reason();
        case Operation::abs:
            return detail::abs_outcome(val1).reason();
        case Operation::tan:
            return detail::tan_outcome(val1).reason();
        // The whole 2 becomes the real 2.0, which lies outside [-1, 1], so the reason is
        // outside_domain.
        case Operation::asin:
            return detail::asin_outcome(val1).reason();
        case Operation::acos:
            return detail::acos_outcome(val1).reason();
        // Unlike asin and acos, atan has no range check, so a reason can come only from turning
        // the operand into a real.
        case Operation::atan:
            return detail::atan_outcome(val1).reason();
        case Operation::exp:
            return detail::exp_outcome(val1).reason();
        case Operation::ln:
            return detail::ln_outcome(val1).reason();
    }
    // Reached only by a number cast to Operation that matches no enumerator; the caller sees the
    // same empty optional as for a success.
    return std::nullopt;  // not an operation
}

// The bound's words below name 2^22 bits.
static_assert(max_whole_bits == std::size_t{1} << 22);

// Each view is of a string literal, so it stays valid for the whole run and nothing is allocated.
std::string_view describe(NoResult why) noexcept {
    switch (why) {
        case NoResult::text_operand:
            return "text is not a number";
        case NoResult::division_by_zero:
            return "division by zero";
        case NoResult::zero_to_negative_power:
            return "0 to a negative power, a division by zero";
        case NoResult::negative_to_fraction:
            return "a negative number to a power that is not whole has no real value";
        // A Root's value is a power with exponent 1 / degree; numerical_outcome turns that power's
        // negative_to_fraction into this reason.
        case NoResult::no_real_root:
            return "no real root";
        case NoResult::zero_degree:
            return "no root of degree 0";
        case NoResult::root_to_power_zero:
            return "a root to the power 0 has no degree";
        // 2^22 is 4194304, and the largest number of that many bits is 2^4194304 - 1; the
        // assertion above breaks the build if the bound moves without these words.
        case NoResult::beyond_whole_bound:
            return "beyond the largest whole number (2^4194304 - 1)";
        case NoResult::beyond_reals:
            return "beyond the largest real number";
        case NoResult::factorial_domain:
            return "factorial needs a whole number from 0";
        // Base 1 is refused because its logarithm is 0, which would be the divisor.
        case NoResult::no_logarithm:
            return "a logarithm needs a positive number and a positive base other than 1";
        case NoResult::logarithms_differ:
            return "only logarithms of one number to one base add";
        case NoResult::roots_without_value:
            return "two roots without a real value";
        case NoResult::not_whole:
            return "a whole number is needed";
        case NoResult::outside_domain:
            return "outside the function's domain";
    }
    // A value outside the enumerators still gets words, so a message built from them is not left
    // blank.
    return "no result";
}

}  // namespace math_lib
