// SPDX-License-Identifier: MIT
#pragma once
// math_lib: the arithmetic of a calculator, over plain numbers and numbers kept as written.
//
// Values (math_lib/value.hpp):
//   Whole       an exact integer of any size up to max_whole_bits bits     Value v = 5;
//   double      an IEEE 754 binary64 real                                  Value v = 2.5;
//   Text        text handed in where a number was expected (always refused)
//   NatExp      val * 10^pwr                                               NatExp(25, -3)
//   Root        the pwr-th root of val                                     Root(9, 2)
//   Logarithm   pwr * log_base(val)                                        Logarithm(8, 2, 3)
// A Number (Whole or double) keeps its kind: the whole 4 and the real 4.0 are different values,
// which numbers_equal compares by value.
//
// Results: every operation gives a Value, or no result (an empty std::optional) for operands it
// does not accept: text, a zero divisor, a power without a real result, a whole number beyond
// max_whole_bits. It never throws and never changes its operands. Only the readers of the written
// notations throw, and only notation_error.
//
// Reasons (math_lib/no_result.hpp): why_no_result says which of an operation's refusals held, for
// a program that tells its user why: why_no_result(Operation::divide, 1, 0) is
// NoResult::division_by_zero, which describe() words "division by zero".
//
// Memory: a whole number beyond 64 bits lives on the heap. Where the heap cannot give its room
// (building or copying a large Whole, a large result), the library ends the program with abort(),
// as GMP, which it computes with, does: no operation can hand back half a number, and an operation
// never throws. The bound max_whole_bits keeps any one number to 512 KiB; a program that runs
// under a tight memory limit (ulimit -v) and takes numbers from its users keeps room for a few of
// them.
//
// Number rules: +, - and x of two whole numbers are exact; with a real operand the whole one is
// first rounded to the nearest real. Division always gives a real (7 / 2 = 3.5, 6 / 3 = 2.0).
//
// Records: an operation keeps its result as written where one of its rules below allows; every
// other pair with a record works on numerical values and gives a real. A record without a
// numerical value (Root(9, 0), Logarithm(0, 2)) gives no result wherever its value is needed.
//
// Bits: every result is fixed to the last bit by the library's own compiled code, whatever compiler
// or flags build the caller: these headers define no operation, and the library is always compiled
// without contracting a * b + c into one fused rounding and without fast-math (it sets that itself).
// Only the platform's pow, log, sin and cos, which the rules name, come from the C library.
//
// Threads: the library holds no mutable state (no globals, no caches). Any function may run on
// several threads at once, also on the same operands, which it only reads; as with any object, a
// Value must not be changed on one thread while another uses it.
//
// Names: call sin and cos qualified, as math_lib::sin(30). With <cmath> included, an unqualified
// sin(30) finds the C library's sine of 30 radians (-0.988...) first, even under
// `using namespace math_lib;`: an int converts to double more readily than to a Value.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "math_lib/no_result.hpp"
#include "math_lib/notation_error.hpp"
#include "math_lib/value.hpp"
#include "math_lib/whole.hpp"

namespace math_lib {

// val1 + val2; no result for text. summ(2, 3) is the whole 5, summ(2, 3.0) the real 5.0. Two NatExps
// add exactly at the smaller power; Logarithms of one val and base add their pwr, other pairs of
// Logarithms give no result. summ(NatExp(15, 3), NatExp(2, 1)) is NatExp(1502, 1).
[[nodiscard]] MATH_LIB_API std::optional<Value> summ(const Value& val1, const Value& val2);

// val1 - val2, with the rules of summ. difference(5, 1) is the whole 4;
// difference(NatExp(2, 1), NatExp(15, 3)) is NatExp(-1498, 1).
[[nodiscard]] MATH_LIB_API std::optional<Value> difference(const Value& val1, const Value& val2);

// val1 x val2; no result for text. A Number or NatExp times a NatExp stays a NatExp, Roots of one
// degree stay a Root: multiply(Root(2, 2), Root(8, 2)) is Root(16, 2); two Roots that both lack a
// real value give no result (i sqrt(2) x i sqrt(8) is -4, not the sqrt(16) the rule would
// write). Watch the order: multiply(3, NatExp(2, 5)) is NatExp(6, 5), but
// multiply(NatExp(2, 5), 3) is the real 600000.0.
[[nodiscard]] MATH_LIB_API std::optional<Value> multiply(const Value& val1, const Value& val2);

// val1 / val2, a real for two Numbers: divide(7, 2) is 3.5. No result for text or a zero divisor
// (0, 0.0, -0.0, or a record whose numerical value is zero or missing). NatExps, and Roots of one
// degree, stay records with a real val: divide(NatExp(8, 5), NatExp(2, 3)) is NatExp(4.0, 2).
// Logarithms to one base give a Logarithm to the divisor's val as base:
// divide(Logarithm(8, 2, 2), Logarithm(4, 2)) is Logarithm(8, 4, 2.0).
[[nodiscard]] MATH_LIB_API std::optional<Value> divide(const Value& val1, const Value& val2);

// base to the power pwr (a record exponent counts by its numerical value), a real for a Number
// base: power(2, 3) is 8.0. A Root divides its degree by pwr: power(Root(2, 2), 4) is Root(2, 0.5);
// a NatExp to a whole power stays a NatExp: power(NatExp(2, 3), 2) is NatExp(4, 6); any other
// record gives a real. No result for text, 0 to a negative power, a negative base to a fraction,
// an overflow, or a Root to the power 0. NaN and infinities follow IEEE 754.
[[nodiscard]] MATH_LIB_API std::optional<Value> power(const Value& base, const Value& pwr);

// The pwr-th root of base, always a real: power(base, 1 / pwr), a record reduced to its numerical
// value. root(9, 2) is 3.0, root(Root(64, 2), 3) is 2.0. A whole degree too large for a real still
// has a reciprocal, the real nearest 1 / pwr: root(2, 171!) is 1.0, as root(2, 170!) is. No result
// for the degree 0 and where power gives none.
[[nodiscard]] MATH_LIB_API std::optional<Value> root(const Value& base, const Value& pwr);

// -val, as multiply(-1, val) gives it, named once so that every program negates alike: a whole
// stays whole (negate(5) is -5), a real changes sign (negate(0.0) is -0.0, and a NaN's sign bit
// flips too), a NatExp stays a NatExp with its val negated (negate(NatExp(2, 3)) is NatExp(-2, 3),
// written -2e3), a Root or a Logarithm gives the real -numerical() (none without a value). No
// result for text. (difference(0, x) is another operation: difference(0, NatExp(2, 3)) is the real
// -2000.0, and difference(0, -0.0) is 0.0.)
[[nodiscard]] MATH_LIB_API std::optional<Value> negate(const Value& val);

// base! of a whole base >= 0, exact: factorial(20) is 2432902008176640000. No result for anything
// else (a real, even 5.0; a negative number; text; a record) or beyond max_whole_bits (254016! is
// the largest factorial that fits).
[[nodiscard]] MATH_LIB_API std::optional<Value> factorial(const Value& base);

// The sine and cosine of an angle in degrees (a Number, or a record's numerical value), a real with
// nothing rounded: math_lib::sin(30) is 0.49999999999999994, math_lib::cos(60) is
// 0.5000000000000001. No result for text or an angle without a real value; an infinite or NaN angle
// gives NaN. Call them qualified (see Names above).
[[nodiscard]] MATH_LIB_API std::optional<Value> sin(const Value& val);
[[nodiscard]] MATH_LIB_API std::optional<Value> cos(const Value& val);

// The written notations. A reader gives the record its text (UTF-8) stands for, or throws
// notation_error when the text is not that notation. White space at both ends is ignored. A whole
// number in a notation is an optional ASCII sign and decimal digits of any script, with single
// underscores between digits ("1_000"), at most 4300 digits, and white space around it.

// v "e" p (or "E") as NatExp(v, p): "25e-3" gives NatExp(25, -3), "1e5e7" gives NatExp(1, 5) (what
// follows a second "e" is ignored). "12", "e5" and "1.5e3" throw.
[[nodiscard]] MATH_LIB_API NatExp read_nat_exp_from_txt(std::string_view text);

// p "_/" v, the degree first, as Root(v, p): "2_/9" gives Root(9, 2), and so does "2_/9_/4". "2/9"
// throws.
[[nodiscard]] MATH_LIB_API Root read_root_from_text(std::string_view text);

// p "log" b "(" v ")" as Logarithm(v, b, p): "3log2(8)" gives Logarithm(8, 2, 3). Without p the
// power is the real 1.0: "log2(8)" gives Logarithm(8, 2, 1.0). Closing parentheses may be left out
// or repeated ("3log2(8", "3log2(8)))"). Only a lower-case "log" counts: "3LOG2(8)" throws, and so
// does "3log(2)(8)".
[[nodiscard]] MATH_LIB_API Logarithm read_logarithm_from_text(std::string_view text);

// One operand read off the front of a text, for a program that reads expressions: its value and
// how many bytes it took, as std::from_chars reads a number. No white space is skipped before it
// and none is taken inside it.
struct OperandRead {
    Value value;
    std::size_t length;
};
// The longest operand at the start of `text`:
//   a whole number, digits of any script with single underscores between two digits: "1_000";
//   a real, such digits with one decimal point (at least one digit in all) and an optional
//     exponent, as the stddev tool reads numerals: "2.5", ".5", "5.", "1.5e3";
//   a notation: "15e3" (NatExp), "2_/9" (Root), "3log2(8)" and "log2(8)" (Logarithm; one ")" at
//     most is taken: the others may close parentheses of the expression).
//   a real written as a word, "inf", "infinity" or "nan" in any mix of case, as the stddev tool
//     reads them: the longest word, whatever follows ("infinity" has length 8; "info" gives
//     infinity and length 3, as "2x" gives 2 and length 1).
// A sign before the operand is the caller's (a minus), as are signs anywhere else but within a
// notation ("25e-3", "2_/-8", "log2(-8)"). "2+3" gives the whole 2 and length 1; "2_/9_/4" gives
// Root(9, 2) and length 4. No result when no operand starts the text ("x", "-1", "-inf", "", " 1").
// Throws notation_error when an operand starts but cannot be read: a malformed notation ("1e",
// "2_/x", "3log2"), with the whole-text reader's message, or a whole number beyond
// max_whole_bits bits.
[[nodiscard]] MATH_LIB_API std::optional<OperandRead> read_operand(std::string_view text);

// The real nearest to a decimal numeral, ties to even, as read_operand and the stddev tool read
// their reals, which this one conversion serves: decimal digits of any script with single
// underscores between two digits, at most one "." and at least one digit in all ("5", "5.", ".5",
// "1_000.25"), then optionally "e" or "E", an optional ASCII sign and digits ("1.5e-3"). No sign
// before it: that is the caller's, and -x is exact. A magnitude beyond the largest real gives
// infinity ("1e400"), one below half the smallest subnormal gives 0.0. No result when `numeral`,
// all of it, is not such a numeral ("", ".", "1e", "1_", "0x10", " 1"). Needs a fixed amount of
// memory, whatever the length. Never throws.
[[nodiscard]] MATH_LIB_API std::optional<double> real_of_numeral(std::string_view numeral) noexcept;

// The real nearest to digits x 10^exponent, ties to even, as real_of_numeral gives it for the
// numeral of those digits and that exponent: real_of_decimal(25, -3) is 0.025, and
// real_of_decimal(1, 400) is infinity. For a reader that has gathered the digits itself.
[[nodiscard]] MATH_LIB_API double real_of_decimal(std::uint64_t digits, std::int64_t exponent) noexcept;

// A value as text. Whole numbers in decimal ("-1498"), reals in the shortest form that reads back to
// the same real ("0.1", "2.0", "1e+100", "inf", "nan"), text quoted as the library's messages quote
// it ("'abc'", "'a\\x0ab'" for a line break), except that a byte that is not UTF-8, 0xhh, is written
// "\\udchh", as no character is: Text{"\x80"} as "'\\udc80'", Text{"\xc2\x80"} (U+0080) as "'\\x80'".
// A record is written in its notation when the reader takes that back to the same record:
// NatExp(25, -3) as "25e-3", Root(9, 2) as "2_/9", Logarithm(8, 2, 3) as "3log2(8)" and
// Logarithm(8, 2, 1.0) as "log2(8)". Any other record, one with a real field or a whole field of
// more than 4300 digits, is written as a constructor call: NatExp(4.0, 2) as "NatExp(4.0, 2)". So
// is a NatExp whose notation is also how a real is written: NatExp(1, -10) as "NatExp(1, -10)", as
// "1e-10" is the real 1e-10.
[[nodiscard]] MATH_LIB_API std::string to_string(const Value& val);
MATH_LIB_API std::ostream& operator<<(std::ostream& out, const Value& val);  // writes to_string(val)

// The value that to_string writes as `text`, read back: the same kind, the same fields, reals to
// the bit (a NaN as a NaN). from_string("25e-3") is NatExp(25, -3), from_string("2") the whole 2,
// from_string("2.0") the real 2.0, from_string("-inf") the real -infinity,
// from_string("NatExp(4.0, 2)") that record, from_string("'a\\\\b'") the text a\b. Only the texts
// to_string writes are read, whole: no result for anything else, such as white space around the
// value (a caller that splits lines or fields strips it, as it knows its own separators), "+5",
// "1_000", "1e5e7", "-nan" or "'\\x41'" (to_string writes 'A'), nor for a whole number beyond
// max_whole_bits. Quoted text reads back to its very bytes: "\\xhh", "\\uhhhh" and "\\Uhhhhhhhh" are
// that character, and "\\udc80".."\\udcff", the lone surrogates to_string writes for the bytes
// 0x80..0xff that are not UTF-8 (as Python's "surrogateescape" does), are those bytes:
// from_string("'a\\udcff'") is Text{"a\xff"}, from_string("'a\\x80'") is Text{"a\xc2\x80"}.
// Every other lone surrogate ("'\\ud800'") gives no result, as to_string writes none: a Text holds
// bytes, and the bytes of an encoded surrogate are not UTF-8, each written as such. Never throws.
[[nodiscard]] MATH_LIB_API std::optional<Value> from_string(std::string_view text);

}  // namespace math_lib
