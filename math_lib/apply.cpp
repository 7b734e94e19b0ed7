// apply: each operation by its Operation, named once here so that a program mapping its own
// operators to the library's writes no switch of its own.

#include "math_lib/operations.hpp"

namespace math_lib {

// Passes both operands on untouched, in the order given, and hands back the chosen operation's own
// result, so an empty result means what it means there.
std::optional<Value> apply(Operation op, const Value& val1, const Value& val2) {
    switch (op) {
        case Operation::summ:
            return summ(val1, val2);
        case Operation::difference:
            return difference(val1, val2);
        case Operation::multiply:
            return multiply(val1, val2);
        case Operation::divide:
            return divide(val1, val2);
        case Operation::power:
            return power(val1, val2);
        // The order of operands matters: val1 is the base and val2 the degree, so 8 and 3 give 8
        // to the power 1/3.
        case Operation::root:
            return root(val1, val2);
        // An operation of one operand never reads val2, so even a text there cannot make it
        // refuse.
        case Operation::negate:
            return negate(val1);
        case Operation::factorial:
            return factorial(val1);
        case Operation::sin:
            return math_lib::sin(val1);
        case Operation::cos:
            return math_lib::cos(val1);
        case Operation::exact_power:
            return exact_power(val1, val2);
        case Operation::quotient:
            return quotient(val1, val2);
        case Operation::remainder:
            return math_lib::remainder(val1, val2);
        case Operation::gcd:
            return gcd(val1, val2);
        case Operation::lcm:
            return lcm(val1, val2);
        case Operation::abs:
            return math_lib::abs(val1);
        case Operation::tan:
            return math_lib::tan(val1);
        case Operation::asin:
            return math_lib::asin(val1);
        case Operation::acos:
            return math_lib::acos(val1);
        case Operation::atan:
            return math_lib::atan(val1);
        case Operation::exp:
            return math_lib::exp(val1);
        case Operation::ln:
            return ln(val1);
    }
    // Reached when op holds a value that matches no case, such as one cast from an integer. With
    // no default label, a compiler's switch warning can still point out an enumerator without a
    // case.
    return std::nullopt;  // not an operation
}

}  // namespace math_lib
