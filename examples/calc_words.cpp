/*
 * Holds the vocabulary of calc in one constant table and serves it in two ways: lookup of a word
 * by name, and the help text. Both go through the same view of the table, so a row added there is
 * at once found by name and listed in the help. The rows carry data only, a constant's value or an
 * operation to apply, and nothing is evaluated here. Nothing changes after start-up, so calls may
 * come in any order.
 */
#include "calc_words.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "math_lib/constants.hpp"

namespace calc {

namespace {

using math_lib::Operation;

// Row order is the order of the help. Fields are filled by position, so a row that sets a late
// field must spell out the earlier ones: "help" and "quit" pass 0.0 and Operation::summ merely to
// reach their Command. "sqrt" and "root" share Operation::root, and only the true in the "sqrt"
// row tells them apart. Keep the array size equal to the number of rows: a larger size would add
// rows with an empty name.
const std::array<Word, 20> table = {{
    {"ans", Role::last_result, "ans", "the last result (an assignment leaves it as it is)"},
    {"pi", Role::constant, "pi", "the real nearest to pi", math_lib::pi},
    {"e", Role::constant, "e", "the real nearest to e, Euler's number", math_lib::e},
    {"inf", Role::constant, "inf", "infinity (also \"infinity\", in any case)",
     std::numeric_limits<double>::infinity()},
    {"nan", Role::constant, "nan", "not a number", std::numeric_limits<double>::quiet_NaN()},
    {"sin", Role::function, "sin x",
     "the sine of x degrees: sin(x)^2 squares the sine, sin x^2 is the sine of x^2", 0.0, Operation::sin},
    {"cos", Role::function, "cos x", "the cosine of x degrees", 0.0, Operation::cos},
    {"tan", Role::function, "tan x", "the tangent of x degrees (tan 90 is large, not infinite)", 0.0,
     Operation::tan},
    {"asin", Role::function, "asin x", "the angle in degrees whose sine is x, from -1 to 1", 0.0,
     Operation::asin},
    {"acos", Role::function, "acos x", "the angle in degrees whose cosine is x, from -1 to 1", 0.0,
     Operation::acos},
    {"atan", Role::function, "atan x", "the angle in degrees whose tangent is x", 0.0, Operation::atan},
    {"exp", Role::function, "exp x", "e to the power x", 0.0, Operation::exp},
    {"ln", Role::function, "ln x", "the natural logarithm of x > 0", 0.0, Operation::ln},
    {"abs", Role::function, "abs x", "|x|, of the kind of x: abs -5 is the whole 5", 0.0, Operation::abs},
    {"sqrt", Role::function, "sqrt x", "the square root of x, as 2 root x", 0.0, Operation::root, true},
    {"gcd", Role::function_of_two, "gcd(a, b)", "the greatest common divisor of two whole numbers", 0.0,
     Operation::gcd},
    {"lcm", Role::function_of_two, "lcm(a, b)", "the least common multiple of two whole numbers", 0.0,
     Operation::lcm},
    {"root", Role::infix, "n root x", "the n-th root of x, the degree first as in 2_/9", 0.0,
     Operation::root},
    {"help", Role::command, "help", "this text", 0.0, Operation::summ, false, Command::help},
    {"quit", Role::command, "quit", "ends calc, as does the end of the input (Ctrl-D)", 0.0, Operation::summ,
     false, Command::quit},
}};

// A raw string: line breaks and indentation reach the output as typed, and a closing parenthesis
// directly followed by a double quote would end it early.
constexpr std::string_view help_intro =
    R"(calc computes one expression a line and writes its value, or "no result" and why
where the library gives none (1 / 0, "abc" + 1).
  numbers    12  1_000  2.5  .5  1.5e3  0xFF  0o17  0b101; a whole number to a whole
             power >= 0 is exact
  forms      x : spec shows x as Python's format(x, spec) would: ans : ,.2f  255 : #x
             1/3 : .5e  2^100 : _x  (fill, align, sign, #, 0, width, grouping, .precision, type)
  as written 15e3 (15 * 10^3)  2_/9 (the square root of 9)  3log2(8) (3 * log2(8)),
             and as calc writes other records: NatExp(4.0, 2)  Logarithm(8, 4, 2.0)
  text       "abc": every operation refuses it
  operators  from the tightest:  ( )   n!   a^b and n root a (right to left)
             -a   a*b a/b a//b a%b   a+b a-b   (left to right)
             a//b and a%b are floor division and its remainder, as in Python:
             -7 // 2 is -4, -7 % 2 is 1; exact for whole numbers
  names      x = 2^64 keeps the value as x: ASCII letters, digits and _, from a letter;
             none of the words below, nor inf, infinity or nan in any case (NaN)
)";

}  // namespace

std::span<const Word> words() noexcept { return table; }

// Compares exactly, case included, so "Pi" gives null. The pointer refers to the static table, not
// to the local span, and stays valid after the return.
const Word* find_word(std::string_view name) noexcept {
    const std::span<const Word> all = words();
    const auto found = std::ranges::find(all, name, &Word::name);
    return found == all.end() ? nullptr : &*found;
}

std::string help_text() {
    std::string text(help_intro);
    text += "  words\n";
    for (const Word& w : words()) {
        std::string usage(w.usage);
        // Pads to 11 characters, but with at least one space: "sin x" (5) gets six, while a usage
        // of 11 would grow to 12 rather than touch its help.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 11), ' ');
        text += "    " + usage + std::string(w.help) + "\n";
    }
    return text;
}

}  // namespace calc
