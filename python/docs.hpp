/*
 * Gives Python users their help text as compile-time string constants, with no logic and no state
 * of its own. Being inline, a constant is one object however many sources include it, and its
 * literal lives as long as the program, so the bare pointer can be kept. The texts lean on one
 * another: difference points to summ, abs to negate, tan to sin and cos, so a rule reworded in one
 * place has to be followed through the others. They also quote exact results and bounds, which
 * nothing here ties to the code that computes them.
 */
#pragma once
// The module's docstrings: what the library's manual (math_lib/operations.hpp) says of each
// operation, in Python's terms (None for no result, int and float for the Numbers).

namespace math_lib_python::docs {

// The raw literal ends only at a parenthesis followed by doc and a quote, so quotes, parentheses
// and line breaks inside need no escape. Decimal("2.50") is a case worth tracing: its digits are
// 250 and its exponent -2, hence NatExp(250, -2) and not NatExp(25, -1), since the trailing zero
// is part of what was written.
inline constexpr const char* module =
    R"doc(The arithmetic of a calculator, over plain numbers and numbers kept as written.

Values: an int is an exact whole number (up to max_whole_bits bits), a float an IEEE 754
binary64 real, a str text handed in where a number was expected (always refused), and the
records NatExp (val * 10**pwr), Root (the pwr-th root of val) and Logarithm
(pwr * log_base(val)). A Number keeps its kind: the whole 4 and the real 4.0 are different
values. Anything with __index__ (numpy's integers) is a whole, a float subclass or a numpy float
of up to 64 bits a real, a decimal.Decimal the NatExp of its digits and exponent, exactly
(Decimal("2.50") is NatExp(250, -2); an infinity or NaN the real float() makes of it). bool, a
Fraction, an array and numpy.longdouble are refused with TypeError, saying how to pass them.

Results: every operation gives a value, or None ("no result") for operands it does not accept:
text, a zero divisor, a power without a real result, a whole number beyond max_whole_bits.
why_no_result(Operation.divide, 1, 0) says why (NoResult.division_by_zero), describe() in words.
Only the readers of the written notations raise, and only NotationError; format raises
FormatSpecError for a spec the value's kind does not take.

Operators: the records take + - * / ** (exact_power) // % with numbers and records on either
side, unary - and abs() by the same rules, and float() (their numerical value); where there is no
result they raise NoResultError, an ArithmeticError with the reason (ZeroDivisionNoResult, also a
ZeroDivisionError, for a zero divisor), and float() ValueError. Records pickle and copy.

Number rules: +, - and x of two whole numbers are exact; with a real operand the whole one is
first rounded to the nearest real. Division always gives a real (7 / 2 = 3.5, 6 / 3 = 2.0); floor
division (quotient, remainder), gcd, lcm and exact_power keep two wholes whole.

Records: an operation keeps its result as written where one of its rules allows; every other
pair with a record works on numerical values and gives a real. A record without a numerical
value (Root(9, 0), Logarithm(0, 2)) gives no result wherever its value is needed.

Constants: pi and e, the floats nearest to pi and e, the library's own.

Threads: the operations hold no state; the long ones (on large whole numbers, factorials, powers
of records, the text of large values) release the GIL, so that threads compute at once.)doc";

// Adding at the smaller power keeps whole fields whole: 15e3 is 1500e1, and 1500 + 2 gives 1502 at
// power 1. Going to the larger power would need 0.02e3, a real. Logarithms can add their pwr only
// because val and base agree: p * log + q * log is (p + q) * log.
inline constexpr const char* summ = R"doc(val1 + val2; None for text.

summ(2, 3) is the whole 5, summ(2, 3.0) the real 5.0. Two NatExps add exactly at the smaller
power; Logarithms of one val and base add their pwr, other pairs of Logarithms give None.
summ(NatExp(15, 3), NatExp(2, 1)) is NatExp(1502, 1).)doc";

// Traced at the smaller power 1: 2e1 - 1500e1 is -1498e1.
inline constexpr const char* difference = R"doc(val1 - val2, with the rules of summ.

difference(5, 1) is the whole 4; difference(NatExp(2, 1), NatExp(15, 3)) is NatExp(-1498, 1).)doc";

inline constexpr const char* multiply = R"doc(val1 x val2; None for text.

A Number or NatExp times a NatExp stays a NatExp, Roots of one degree stay a Root:
multiply(Root(2, 2), Root(8, 2)) is Root(16, 2); two Roots that both lack a real value give None
(i sqrt(2) x i sqrt(8) is -4, not the sqrt(16) the rule would write). Watch the order:
multiply(3, NatExp(2, 5)) is NatExp(6, 5), but multiply(NatExp(2, 5), 3) is the real 600000.0.)doc";

// In the NatExp example 8 / 2 is the real 4.0, as division of two Numbers is, while the powers
// subtract as wholes, 5 - 3 = 2. In the Logarithm example the fields are val, base, pwr: 2 *
// log2(8) is 6 and log2(4) is 2, so the quotient is 3, which is also 2.0 * log4(8), or 2.0 * 1.5.
inline constexpr const char* divide = R"doc(val1 / val2, a real for two Numbers: divide(7, 2) is 3.5.

None for text or a zero divisor (0, 0.0, -0.0, or a record whose numerical value is zero or
missing). NatExps, and Roots of one degree, stay records with a real val:
divide(NatExp(8, 5), NatExp(2, 3)) is NatExp(4.0, 2). Logarithms to one base give a Logarithm
to the divisor's val as base: divide(Logarithm(8, 2, 2), Logarithm(4, 2)) is
Logarithm(8, 4, 2.0). Two ints divide to the real nearest their exact quotient.)doc";

// The Root example divides the degree, 2 / 4 = 0.5, and the 0.5-th root of 2 is 2 ** (1 / 0.5) =
// 4, the same as sqrt(2) ** 4. A power of 0 would divide the degree by zero, hence None there.
inline constexpr const char* power =
    R"doc(base to the power pwr (a record exponent counts by its numerical value).

A real for a Number base: power(2, 3) is 8.0. A Root divides its degree by pwr:
power(Root(2, 2), 4) is Root(2, 0.5); a NatExp to a whole power stays a NatExp:
power(NatExp(2, 3), 2) is NatExp(4, 6); any other record gives a real. None for text, 0 to a
negative power, a negative base to a fraction, an overflow, or a Root to the power 0. NaN and
infinities follow IEEE 754.)doc";

inline constexpr const char* root =
    R"doc(The pwr-th root of base, always a real: power(base, 1 / pwr), a record reduced to its numerical value.

root(9, 2) is 3.0, root(Root(64, 2), 3) is 2.0. A whole degree too large for a real still has a
reciprocal, the real nearest 1 / pwr: root(2, factorial(171)) is 1.0, as root(2, factorial(170))
is. None for the degree 0 and where power gives none.)doc";

// Multiplying by -1 and subtracting from 0 part ways at zero: -1 * 0.0 is -0.0, but 0 - 0.0 is
// 0.0. The factor stands on the left because that order keeps a NatExp a record in multiply. Of
// the two closing parentheses at the end, the first belongs to the text and the second ends the
// literal.
inline constexpr const char* negate = R"doc(-val, as multiply(-1, val) gives it.

A whole stays whole (negate(5) is -5), a real changes sign (negate(0.0) is -0.0, and a NaN's
sign bit flips too), a NatExp stays a NatExp with its val negated (negate(NatExp(2, 3)) is
NatExp(-2, 3), written -2e3), a Root or a Logarithm gives the real -numerical() (None without a
value). None for text. (difference(0, x) is another operation: difference(0, NatExp(2, 3)) is
the real -2000.0, and difference(0, -0.0) is 0.0.))doc";

// The kind decides, not the value: 5 is accepted and 5.0 is not. The largest argument quoted
// follows from max_whole_bits and has to be worked out again if that bound changes.
inline constexpr const char* factorial =
    R"doc(base! of a whole base >= 0, exact: factorial(20) is 2432902008176640000.

None for anything else (a real, even 5.0; a negative number; text; a record) or beyond
max_whole_bits (254016! is the largest factorial that fits).)doc";

// The result is not tidied: 30 degrees in radians is already a rounded real, so its sine comes out
// one step below 0.5.
inline constexpr const char* sin =
    R"doc(The sine of an angle in degrees (a Number, or a record's numerical value), a real with nothing rounded.

sin(30) is 0.49999999999999994. None for text or an angle without a real value; an infinite or
NaN angle gives NaN.)doc";

// As with sin, the last digit shows the rounding of the angle in radians; code that compares the
// result with 0.5 exactly will fail.
inline constexpr const char* cos =
    R"doc(The cosine of an angle in degrees (a Number, or a record's numerical value), a real with nothing rounded.

cos(60) is 0.5000000000000001. None for text or an angle without a real value; an infinite or
NaN angle gives NaN.)doc";

// The first example is one past the largest unsigned 64-bit number, so it shows the int growing
// where power turns to a real. With the power -1 the result 1/2 is no whole, which is why negative
// powers go to power.
inline constexpr const char* exact_power = R"doc(base to the power pwr, exact where both are whole.

A whole base to a whole pwr >= 0 is the exact int: exact_power(2, 64) is 18446744073709551616,
where power(2, 64) is the float 1.8446744073709552e+19. A NatExp with whole fields to a whole
pwr >= 0 stays a NatExp of whole fields, val**pwr and its pwr * pwr: exact_power(NatExp(2, 3), 2)
is NatExp(4, 6). None for either beyond max_whole_bits. Every other pair is power(base, pwr):
exact_power(2, -1) is 0.5.)doc";

// Flooring differs from C++ division, which truncates: -7 / 2 is -3.5, floored to -4 where C++
// gives -3. For 5.0 and -inf the exact quotient is negative but vanishingly small, and its floor
// is -1.0, not -0.0.
inline constexpr const char* quotient = R"doc(Floor division, as Python's //.

val1 = quotient * val2 + remainder, the quotient rounded towards minus infinity. Two ints give
the exact int of any size: quotient(-7, 2) is -4. With a float operand, or a record, which counts
by its numerical value, the float that float // gives, bit for bit: quotient(7.5, 2) is 3.0,
quotient(5.0, -inf) is -1.0, and an infinite or NaN dividend gives NaN. None for text, a zero
divisor (0, 0.0, -0.0 or a record whose value is zero or missing), or an int too large for a
float beside a float.)doc";

// The results follow from the floored quotient: -7 - (-4 * 2) = 1, and 7 - (-4 * -2) = -1. A zero
// remainder takes the divisor's sign too, which is why -0.0 by 2.0 gives 0.0. For 5.0 and -inf the
// signs differ, so the divisor is added once: 5.0 + -inf is -inf.
inline constexpr const char* remainder =
    R"doc(The remainder of floor division, as Python's %, with the divisor's sign.

Two ints give the exact int: remainder(-7, 2) is 1, remainder(7, -2) is -1. With a float
operand, or a record, which counts by its numerical value, the float that float % gives, bit for
bit: remainder(-7.5, 2) is 0.5, remainder(-0.0, 2.0) is 0.0, remainder(5.0, -inf) is -inf. None
where quotient gives None.)doc";

// Signs are dropped first, so -12 and 18 share 6. As every int divides 0, gcd(0, 0) has no
// greatest divisor and is 0 by convention.
inline constexpr const char* gcd =
    R"doc(The greatest common divisor of two ints of any size, as math.gcd, never negative.

gcd(-12, 18) is 6, gcd(0, 0) is 0. None for any other kind (a float, even 4.0, a record, text).)doc";

// Traced: 4 * 6 / gcd(4, 6) = 24 / 2 = 12. The multiple can be about as long as both operands
// together, so two ints within max_whole_bits may still give None.
inline constexpr const char* lcm =
    R"doc(The least common multiple of two ints of any size, as math.lcm, never negative.

lcm(-4, 6) is 12, lcm(0, 5) is 0. None for any other kind (a float, even 4.0, a record, text),
or for a multiple beyond max_whole_bits.)doc";

// A NatExp can stay a record because a power of ten is positive, so the sign lies in val alone;
// the sign of a Logarithm depends on several fields at once, so only its value can be used.
inline constexpr const char* abs = R"doc(|val|, by the rules of negate.

A whole stays whole (abs(-5) is 5), a real loses its sign (abs(-0.0) is 0.0, and a NaN's sign bit
clears), a NatExp keeps its form with |val| (abs(NatExp(-2, 3)) is NatExp(2, 3)), a Root or a
Logarithm gives the real |numerical()| (None without a value). None for text.)doc";

// The factor c turns degrees into radians. For 90 the product falls short of pi / 2 by about
// 6.1e-17, so the cosine is that small number and the tangent its reciprocal, about 1.6e16,
// instead of a pole.
inline constexpr const char* tan =
    R"doc(The tangent of an angle in degrees, as sin and cos: the platform's tangent of val * c, with their factor c.

tan(45) is 0.9999999999999999; nothing is reduced first, so no angle is exactly a pole: tan(90)
is 1.633123935319537e+16 (as cos(90) is 6.123233995736766e-17, not 0). None for text or an angle
without a real value; an infinite or NaN angle gives NaN.)doc";

// Dividing by c turns radians back into degrees. Rounding shows in both directions: sin(30) is
// just below 0.5, and asin(0.5) just above 30.
inline constexpr const char* asin =
    R"doc(The angle in degrees whose sine is val: the platform's asin of the real, divided by the factor c of sin.

asin(0.5) is 30.000000000000004, asin(1) is 90.0. None for text, a value without a real value, or
a real outside [-1, 1] (infinities included); a NaN gives NaN.)doc";

// The example at -1 is pi divided by c, which comes out as exactly 180.0; 0.5 shows that other
// angles may miss by the last digit.
inline constexpr const char* acos =
    R"doc(The angle in degrees whose cosine is val: the platform's acos of the real, divided by the factor c of cos.

acos(0.5) is 60.00000000000001, acos(-1) is 180.0. None for text, a value without a real value,
or a real outside [-1, 1] (infinities included); a NaN gives NaN.)doc";

// Infinity is accepted here, unlike in asin and acos, because the arctangent has a limit there: pi
// / 2 in radians, 90 degrees.
inline constexpr const char* atan =
    R"doc(The angle in degrees whose tangent is val: the platform's atan of the real, divided by the factor c of tan.

atan(1) is 45.0, atan(inf) is 90.0. None for text or a value without a real value; a NaN gives
NaN.)doc";

// The logarithm of the largest real is about 709.78, so 709 still has a result and 710 does not.
// An infinite val is no overflow and passes through as infinity.
inline constexpr const char* exp = R"doc(e to the power val: the platform's exp of the real.

exp(1) is 2.718281828459045. None for text, a value without a real value, or a finite val whose
exponential passes the largest real (exp(710), as power gives None beyond the reals); infinities
and NaN follow IEEE 754 (exp(-inf) is 0.0).)doc";

// Zero gives None and not the -inf of IEEE 754, so a caller has to test for None before doing
// arithmetic with the result.
inline constexpr const char* ln = R"doc(The natural logarithm of val: the platform's log of the real.

ln(e) is 1.0. None for text, a value without a real value, or 0, -0.0 or a negative number;
ln(inf) is inf and a NaN gives NaN.)doc";

// The kind is what counts: NatExp(2, 3) has a numerical value of 2000 and is still no Number,
// while a NaN is one.
inline constexpr const char* is_numerical =
    "Whether val is a Number: an int or a float (not text, not a record).";
// These three tests go by class and not by value: Root(9, 0) has no numerical value and is a Root
// all the same.
inline constexpr const char* is_nat_exp = "Whether val is a NatExp.";
inline constexpr const char* is_root = "Whether val is a Root.";
inline constexpr const char* is_logarithm = "Whether val is a Logarithm.";

// Text after the second "e" is dropped here, while from_string returns None for the same "1e5e7":
// this reader is lenient, that one accepts only what to_string writes.
inline constexpr const char* read_nat_exp_from_txt =
    R"doc(The NatExp that the notation v "e" p (or "E") stands for.

"25e-3" gives NatExp(25, -3), "1e5e7" gives NatExp(1, 5) (what follows a second "e" is ignored).
"12", "e5" and "1.5e3" raise NotationError. White space at both ends is ignored; a whole number
in a notation is an optional ASCII sign and decimal digits of any script, with single
underscores between digits ("1_000"), at most 4300 digits, and white space around it.)doc";

// The notation puts the degree first but the record puts val first, so the two numbers change
// places: "2_/9" is Root(9, 2), the square root of 9.
inline constexpr const char* read_root_from_text =
    R"doc(The Root that the notation p "_/" v, the degree first, stands for.

"2_/9" gives Root(9, 2), and so does "2_/9_/4". "2/9" raises NotationError. Whole numbers are
written as for read_nat_exp_from_txt.)doc";

// The missing power is the real 1.0 so that it stays distinct from a written one: "1log2(8)" has
// the whole power 1. to_string relies on this when it writes Logarithm(8, 2, 1.0) as "log2(8)".
// The text order is pwr, base, val, the reverse of the record's fields.
inline constexpr const char* read_logarithm_from_text =
    R"doc(The Logarithm that the notation p "log" b "(" v ")" stands for.

"3log2(8)" gives Logarithm(8, 2, 3). Without p the power is the real 1.0: "log2(8)" gives
Logarithm(8, 2, 1.0). Closing parentheses may be left out or repeated ("3log2(8",
"3log2(8)))"). Only a lower-case "log" counts: "3LOG2(8)" raises NotationError, and so does
"3log(2)(8)". Whole numbers are written as for read_nat_exp_from_txt.)doc";

// The length is in Python characters, not in UTF-8 bytes: an Arabic-Indic digit takes two bytes
// and counts as 1. In "2_/9_/4" the operand ends after four characters and "_/4" is left to the
// caller, where read_root_from_text would drop it. None and NotationError differ in purpose:
// nothing started, or something started and broke off.
inline constexpr const char* read_operand =
    R"doc(The longest operand at the start of text, for a program that reads expressions: a tuple (value, length), or None.

length counts the characters of text that the operand takes, so that text[length:] is what
follows it. No white space is skipped before it and none is taken inside it. An operand is a
whole number ("1_000", digits of any script; "0x1F", "0o17", "0b101" as Python writes them in
those bases, a prefix without a digit being no operand), a real with a decimal point and an optional
exponent ("2.5", ".5", "5.", "1.5e3"), a notation ("15e3", "2_/9", "3log2(8)", "log2(8)"; one
")" at most is taken), or a real written as a word, "inf", "infinity" or "nan" in any mix of
case (the longest word: "info" gives infinity and length 3, as "2x" gives 2 and length 1). A
sign before the operand is the caller's: "2+3" gives (2, 1), "2_/9_/4" gives (Root(9, 2), 4);
None when no operand starts the text ("x", "-1", "-inf", "", " 1"). Raises NotationError when
an operand starts but cannot be read: a malformed notation ("1e", "2_/x", "3log2"), or a whole
number beyond max_whole_bits bits.)doc";

inline constexpr const char* to_string = R"doc(A value as text.

Whole numbers in decimal ("-1498"), reals in the shortest form that reads back to the same real
("0.1", "2.0", "1e+100", "inf", "nan"), text quoted ("'abc'"). A lone surrogate "\udc80" to
"\udcff", which surrogateescape makes of a byte that is not UTF-8, is written as the library
writes that byte, "'\\udc80'"; any other as its three bytes, "\ud800" as
"'\\udced\\udca0\\udc80'". A record is written in its notation when the reader takes that back to
the same record: NatExp(25, -3) as "25e-3",
Root(9, 2) as "2_/9", Logarithm(8, 2, 3) as "3log2(8)" and Logarithm(8, 2, 1.0) as "log2(8)".
Any other record, one with a real field or a whole field of more than 4300 digits, is written
as a constructor call: NatExp(4.0, 2) as "NatExp(4.0, 2)". So is a NatExp whose notation is also
how a real is written: NatExp(1, -10) as "NatExp(1, -10)", as "1e-10" is the real 1e-10.)doc";

inline constexpr const char* from_string = R"doc(The value that to_string writes as text, read back, or None.

The same kind, the same fields, reals to the bit (a NaN as a NaN): from_string("25e-3") is
NatExp(25, -3), from_string("2") the whole 2, from_string("2.0") the real 2.0,
from_string("-inf") the real -infinity, from_string("NatExp(4.0, 2)") that record,
from_string("'a\\\\b'") the text a\b. Only the texts to_string writes are read, whole: None for
anything else, such as white space around the value, "+5", "1_000", "1e5e7", "-nan" or
"'\\x41'" (to_string writes 'A'), nor for a whole number beyond max_whole_bits. A text comes back
as the str it was written from: "'\\udcff'" as "\udcff" (the byte 0xff, as os.fsdecode gives it),
"'\\udced\\udca0\\udc80'" as "\ud800"; from_string("'a\\udcff'") is "a\udcff" and
from_string("'a\\x80'") is "a\x80". Never raises, whatever the str.)doc";

// Offsets count from 0, so a fault at the end equals the length of the text: "1e" has two
// characters and gives 2. In "3log(2)(8)" the characters before the second "(" are 3, l, o, g, (,
// 2 and ), seven in all.
inline constexpr const char* notation_error = R"doc(A text handed to a notation reader is not that notation.

str(e) names the notation, shows the text quoted (characters that are not printable escaped) and
says what is wrong with it: "exponent notation '1.5e3': not a whole number: '1.5'". e.offset is
where, in the text read, the fault lies, counted in characters: the first character that is not
part of a whole number ("1.5e3": 1, the "."), where a missing piece or separator should have
been (the end of "1e": 2), the second "(" of "3log(2)(8)" (7), or the byte that is not UTF-8.)doc";

// The default record is 1 * 10**1, so its value is 10, neither 0 nor 1.
inline constexpr const char* nat_exp = R"doc(val * 10**pwr, kept as written. NatExp() stands for 1e1.

The fields are the Numbers given, unchanged (no normalisation): NatExp(10, 2) and NatExp(1, 3)
are different records with the same numerical value. Read-only.)doc";
// The example shows the order of rounding: 10**-1 becomes the real 0.1 first, and 3 * 0.1 then
// gives 0.30000000000000004, where a direct 3 / 10 would give 0.3.
inline constexpr const char* nat_exp_numerical =
    R"doc(The value as a float: real(val * 10**pwr) under the Number rules.

None when that (or, for a real field, the power of ten) lies beyond the range of reals.
NatExp(3, -1).numerical() is 0.30000000000000004.)doc";

// Named apart from root above, which holds the text of the operation; both live in one namespace.
inline constexpr const char* root_record =
    R"doc(The pwr-th root of val, kept as written. Root() stands for the first root of 1.

The fields are the Numbers given, unchanged. Read-only.)doc";
// The exponent 1 / 3 is rounded before the power is taken, so a root can miss in the last digit.
// Degree 0 would divide by zero, and a negative degree turns the root of 0 into a division by
// zero.
inline constexpr const char* root_numerical =
    R"doc(val ** (1 / pwr) with the platform power function, as a float.

None for the degree 0, the root of 0 with a negative degree, an even root of a negative value,
or a value beyond the reals. Root(12, 3).numerical() is 2.2894284851066637.)doc";

// The default has the value 0, as log2(1) is 0; it is a valid record, but a zero divisor in
// divide.
inline constexpr const char* logarithm =
    R"doc(pwr * log to the base `base` of val, kept as written. Logarithm() stands for 1 * log2(1).

The fields are the Numbers given, unchanged. Read-only.)doc";
// Base 1 is excluded because ln 1 is 0 and would be the divisor. The example misses 3 because both
// logarithms are rounded before they are divided.
inline constexpr const char* logarithm_numerical = R"doc(pwr * (ln val / ln base), as a float.

None for a val or base that is zero or negative, or base 1. Logarithm(1000, 10).numerical() is
2.9999999999999996.)doc";

// Callers may store the numbers, so an entry's value must stay put; new entries take new values.
inline constexpr const char* operation =
    R"doc(The operations, by the library's names and values: why_no_result and apply take them.

An IntEnum: Operation.divide == 3, as the C++ enum's values, which later entries keep.)doc";

// As with Operation, the numbers are part of the interface, and the value quoted must match the
// library's enum.
inline constexpr const char* no_result =
    R"doc(What kept an operation from its result: why_no_result gives it, describe words it.

An IntEnum of the library's reasons and values: NoResult.division_by_zero == 1.)doc";

// None has the opposite sense here: it means that the operation does have a result. In the summ
// example 0.5 forces the whole operand to a real, and 10**400 is past 1.8e308; with two wholes the
// same sum would be exact.
inline constexpr const char* why_no_result =
    R"doc(Why op gives no result for these operands: a NoResult, or None when it gives a result.

The binary operations take both operands; negate, factorial, abs and the functions (sin to ln)
take val1 alone and ignore val2. why_no_result(Operation.divide, 1, 0) is
NoResult.division_by_zero; why_no_result(Operation.summ, 10**400, 0.5) is NoResult.beyond_reals.)doc";

inline constexpr const char* describe =
    R"doc(The reason in words for a person, lower case and without a full stop.

describe(NoResult.division_by_zero) is "division by zero".)doc";

// 7 / 2 is 3.5, floored to the whole 3. A None from here can be explained by passing the same
// arguments to why_no_result.
inline constexpr const char* apply = R"doc(Any operation by its Operation, or None for no result.

apply(Operation.quotient, 7, 2) is quotient(7, 2), the whole 3. The unary ones take val1 and
ignore val2, as why_no_result does.)doc";

// The same failure is reported in two ways: divide(NatExp(1, 1), 0) returns None, while NatExp(1,
// 1) / 0 raises this.
inline constexpr const char* no_result_error =
    R"doc(An operator of a record (+ - * / ** // % unary - abs) has no result: an ArithmeticError.

e.reason is the NoResult, e.operation the Operation, str(e) describe(e.reason). The functions
give None instead.)doc";

// Handlers for ZeroDivisionError catch it as they would for plain numbers, where Python raises
// that for 1 / 0 and for 0 ** -1.
inline constexpr const char* zero_division_no_result =
    R"doc(A NoResultError for a zero divisor or 0 to a negative power: also a ZeroDivisionError.)doc";

}  // namespace math_lib_python::docs
