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
// NoResult::division_by_zero, which describe() words "division by zero". apply computes any
// operation by its Operation, as why_no_result names it.
//
// Memory: a whole number beyond 64 bits lives on the heap. Where the heap cannot give its room
// (building or copying a large Whole, a large result), the library ends the program with abort(),
// as GMP, which it computes with, does: no operation can hand back half a number, and an operation
// never throws. The bound max_whole_bits keeps any one number to 512 KiB; a program that runs
// under a tight memory limit (ulimit -v) and takes numbers from its users keeps room for a few of
// them.
//
// Number rules: +, - and x of two whole numbers are exact; with a real operand the whole one is
// first rounded to the nearest real. Division always gives a real (7 / 2 = 3.5, 6 / 3 = 2.0); floor
// division (quotient, remainder), gcd, lcm and exact_power keep two wholes whole.
//
// Records: an operation keeps its result as written where one of its rules below allows; every
// other pair with a record works on numerical values and gives a real. A record without a
// numerical value (Root(9, 0), Logarithm(0, 2)) gives no result wherever its value is needed.
//
// Bits: every result is fixed to the last bit by the library's own compiled code, whatever compiler
// or flags build the caller: these headers define no operation, and the library is always compiled
// without contracting a * b + c into one fused rounding and without fast-math (it sets that itself).
// Only the platform's pow, log, exp, sin, cos, tan, asin, acos and atan, which the rules name, come
// from the C library (and its fmod and floor, which are exact).
//
// Threads: the library holds no mutable state (no globals, no caches). Any function may run on
// several threads at once, also on the same operands, which it only reads; as with any object, a
// Value must not be changed on one thread while another uses it.
//
// Names: call sin, cos, tan, asin, acos, atan, exp, abs and remainder qualified, as
// math_lib::sin(30). With <cmath> included, an unqualified sin(30) finds the C library's sine of 30
// radians (-0.988...) first, even under `using namespace math_lib;`: an int converts to double more
// readily than to a Value (abs(-5) is the C library's int, remainder(7, 2) its -1.0).
//
// Constants (math_lib/constants.hpp, a header apart, so that a program's own e is not shadowed by
// including this one): math_lib::pi and math_lib::e, the reals nearest to pi and e.
//
// Characters (math_lib/characters.hpp, a header apart): the library's strict UTF-8 decoding, its
// white space and which characters to_string shows as they are, for a program that walks text as
// the readers and to_string do.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "math_lib/format_spec_error.hpp"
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

// base to the power pwr, exact where both are whole: a whole base to a whole pwr >= 0 is the exact
// whole (exact_power(2, 64) is 18446744073709551616, where power(2, 64) is the real
// 1.8446744073709552e+19), a NatExp with whole fields to a whole pwr >= 0 stays a NatExp of whole
// fields, val^pwr and its pwr x pwr (exact_power(NatExp(2, 3), 2) is NatExp(4, 6)); no result for
// either beyond max_whole_bits. Every other pair is power(base, pwr): exact_power(2, -1) is 0.5.
[[nodiscard]] MATH_LIB_API std::optional<Value> exact_power(const Value& base, const Value& pwr);

// Floor division and its remainder, as Python's // and %: val1 = quotient x val2 + remainder, the
// quotient rounded towards minus infinity and the remainder with the divisor's sign. Two wholes give
// exact wholes of any size: quotient(-7, 2) is -4, remainder(-7, 2) is 1, remainder(7, -2) is -1.
// With a real operand, or a record, which counts by its numerical value, both give reals, the bits
// CPython's float // and % give: quotient(7.5, 2) is 3.0, remainder(-7.5, 2) is 0.5,
// remainder(-0.0, 2.0) is 0.0, quotient(5.0, -inf) is -1.0, remainder(5.0, -inf) is -inf, and an
// infinite or NaN dividend gives NaN. No result for text, a zero divisor (0, 0.0, -0.0 or a record
// whose value is zero or missing), or a whole number too large for a real beside a real. Call
// remainder qualified (see Names above).
[[nodiscard]] MATH_LIB_API std::optional<Value> quotient(const Value& val1, const Value& val2);
[[nodiscard]] MATH_LIB_API std::optional<Value> remainder(const Value& val1, const Value& val2);

// The greatest common divisor and the least common multiple of two whole numbers of any size, as
// Python's math.gcd and math.lcm, never negative: gcd(-12, 18) is 6, gcd(0, 0) is 0, lcm(-4, 6) is
// 12, lcm(0, 5) is 0. No result for any other kind (a real, even 4.0, a record, text), nor for a
// multiple beyond max_whole_bits.
[[nodiscard]] MATH_LIB_API std::optional<Value> gcd(const Value& val1, const Value& val2);
[[nodiscard]] MATH_LIB_API std::optional<Value> lcm(const Value& val1, const Value& val2);

// |val|, by the rules of negate: a whole stays whole (abs(-5) is 5), a real loses its sign (abs(-0.0)
// is 0.0, and a NaN's sign bit clears), a NatExp keeps its form with |val| (abs(NatExp(-2, 3)) is
// NatExp(2, 3)), a Root or a Logarithm gives the real |numerical()| (none without a value). No
// result for text. Call it qualified (see Names above).
[[nodiscard]] MATH_LIB_API std::optional<Value> abs(const Value& val);

// The tangent of an angle in degrees, as sin and cos: the platform's tangent of val x c, with their
// factor c, nothing reduced first. math_lib::tan(45) is 0.9999999999999999; no angle is exactly a
// pole, so math_lib::tan(90) is 1.633123935319537e+16 (as math_lib::cos(90) is 6.123233995736766e-17,
// not 0). No result for text or an angle without a real value; an infinite or NaN angle gives NaN.
[[nodiscard]] MATH_LIB_API std::optional<Value> tan(const Value& val);

// The inverse functions, in degrees: the platform's asin, acos or atan of the real (a Number, or a
// record's numerical value) divided by the factor c of sin and cos. math_lib::asin(0.5) is
// 30.000000000000004, math_lib::acos(0.5) is 60.00000000000001, math_lib::atan(1) is 45.0,
// math_lib::atan(inf) is 90.0. No result for text, a value without a real value, or, for asin and
// acos, a real outside [-1, 1] (infinities included); a NaN gives NaN.
[[nodiscard]] MATH_LIB_API std::optional<Value> asin(const Value& val);
[[nodiscard]] MATH_LIB_API std::optional<Value> acos(const Value& val);
[[nodiscard]] MATH_LIB_API std::optional<Value> atan(const Value& val);

// e to the power val and the natural logarithm: the platform's exp and log of the real.
// math_lib::exp(1) is 2.718281828459045, math_lib::ln(math_lib::e) is 1.0. No result for text, a
// value without a real value, a finite val whose exponential passes the largest real (exp(710), as
// power gives none beyond the reals), or the logarithm of 0, -0.0 or a negative number; infinities
// and NaN follow IEEE 754 (exp(-inf) is 0.0, ln(inf) is inf).
[[nodiscard]] MATH_LIB_API std::optional<Value> exp(const Value& val);
[[nodiscard]] MATH_LIB_API std::optional<Value> ln(const Value& val);

// Any operation by its Operation (math_lib/no_result.hpp), for a program that maps its own operators
// to the library's: apply(Operation::quotient, 7, 2) is quotient(7, 2), the whole 3. The unary ones
// take val1 and ignore val2, as why_no_result does; no result for a value that names no operation.
[[nodiscard]] MATH_LIB_API std::optional<Value> apply(Operation op, const Value& val1,
                                                      const Value& val2 = Value());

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
//   a whole number in hexadecimal, octal or binary as Python writes it: "0x1F", "0o17", "0b101",
//     prefix and digits in either case, ASCII digits with single underscores between them and
//     after the prefix ("0xFFFF_FFFF", "0x_FF"); the longest such run, so that "0x1_" gives 0x1
//     and length 3. A prefix without a digit after it ("0x", "0b2") is no operand;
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

// A value as a person asks to see it: `spec` in Python's format specification mini-language,
//   [[fill]align][sign][z][#][0][width][grouping][.precision][type]
// (grouping ',' or '_'), and the text is character for character what Python's format(x, spec)
// writes for the int, float or str of the same value. format(1234567.891, ",.2f") is
// "1,234,567.89", format(255, "#x") "0xff", format(255, "#_b") "0b1111_1111",
// format(0.1, ".20f") "0.10000000000000000555" (the exact value correctly rounded, ties to even,
// the same on every machine and in every locale), format(1234, "010,") "00,001,234".
//   A whole number: the types b, o, x, X, d and none, exactly; '_' groups by four in b, o, x and
//     X. The types e, E, f, F, g, G and % write the nearest real, as Python writes an int under
//     them; a whole number beyond the largest real is refused (Python raises OverflowError).
//     The decimal digits are written at any size (Python refuses more than 4300 by default).
//   A real: the types e, E, f, F, g, G, % and none ("" writes what to_string writes; without a
//     type and with a precision, as 'g' but with a digit after the point); "inf", "nan" ("INF",
//     "NAN" for E, F and G), and the sign of a NaN is not written.
//   A text: as Python formats a str, the types s and none, applied to the text as to_string
//     quotes it: format(Text{"ab"}, "^6") is " 'ab' "; a precision keeps that many characters.
//   A NatExp, Root or Logarithm: a spec of fill, alignment ('<', '>' or '^') and width alone
//     writes to_string in that room (aligned right by default): format(NatExp(25, -3), ">7") is
//     "  25e-3". Any other spec writes the record's numerical value as a real under it:
//     format(Root(2, 2), ".3f") is "1.414". A record without a numerical value is written as
//     the real NaN would be ("nan").
// Widths count characters (code points), as Python does, and the fill is any one character. The
// types n and c are not taken. Throws format_spec_error for a spec that Python refuses for that
// kind of value, with Python's reason ("Unknown format code 'x' for a real", "Precision not
// allowed in integer format specifier", "Sign not allowed in string format specifier"), for a
// spec that is not UTF-8, and for a width or precision beyond 1,000,000.
[[nodiscard]] MATH_LIB_API std::string format(const Value& val, std::string_view spec);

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
