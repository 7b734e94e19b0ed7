#!/usr/bin/env python3
# Writes tests/format_cases.inc: CPython's format(x, spec) for chosen and seeded random values and
# specs, so that every build (also those without Python) checks the same texts. Run with the
# CPython the table was made with (3.11) after changing the cases:
#   python3 tests/format_cases.py > tests/format_cases.inc
import math
import random
import struct
import sys

KIND = {int: "a whole number", float: "a real", str: "a text"}


def c_string(text):
    out = []
    for b in text.encode("utf-8"):
        c = chr(b)
        out.append(c if 32 <= b < 127 and c not in '"\\?' else "\\%03o" % b)
    return '"' + "".join(out) + '"'


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


CHOSEN = [
    (1234, "010,"), (1234, "09,"), (1234, "08,"), (-1234, "09,"), (1234, "+09,"), (1234, "0=10,"),
    (1234, "0>10,"), (1234, "*=+10,"), (255, "#010x"), (-255, "#X"), (255, "#012_b"), (255, "#011_b"),
    (2**20, "_x"), (5, "=#10x"), (5, "+#10x"), (-5, "#010b"), (0, "#o"), (5, "^^9"), (5, "\u20ac^9"),
    (5, "\U0001F600>5"), (5, ".2"), (5, "z"), (5, ",x"), (5, ",_"), (5, "__"), (5, "q"), (5, "*5"),
    (5, "."), (5, "s"), (5, "+ "), (5, "x05"), (5, "e"), (5, "%"), (2**53 + 1, "f"),
    (10**400, "e"), (10**100, "_x"), (-(10**60), ","), (2**64, ",.3e"), (12345, "_d"),
    (-0.0, ""), (-0.0, "z"), (-0.0001, "z.2f"), (-0.0001, ".2f"), (math.nan, ""), (-math.nan, "+"),
    (math.inf, "010,"), (-math.inf, "010"), (math.inf, "E"), (math.nan, "F"), (math.nan, "%"),
    (1e16, ""), (1e15, ""), (1e16, "#"), (1.0, "#.0"), (1.5, ".0"), (123.0, ".3"), (12.0, ".3"),
    (100.0, ".3"), (1e-5, ""), (0.0001, ".3"), (1.0, "#.0f"), (1.0, "#.0e"), (1.0, "#g"), (0.0, "#g"),
    (1234567.0, ","), (1234567.0, ",.10g"), (1e20, ",.2f"), (1234.5, "010,.1f"), (1234.5, "011,.1f"),
    (0.5, "#.0%"), (1e307, "%"), (1e300, "f"), (5e-324, ".5e"), (5e-324, ""), (5e-324, ".1000f"),
    (0.1, ".60f"), (0.125, ".2f"), (0.375, ".2f"), (2.5, ".0e"), (9.995, ".2f"), (1e22, "G"),
    (1e300, "#.0G"), (1.5, "x"), (1.5, "_x"), (1.5, ",x"), (1.5, "=+10"), (1.5, "^010"), (1.5, "z#0+10"),
    (1.7976931348623157e308, ".3e"), (2.2250738585072014e-308, "g"),
    (1e9, "g"), (1.5e-9, "G"), (1e10, "g"), (1e-10, "g"), (1e9, ".0"), (-1.5e-9, ""),  # exponents of two digits
    (5.0, "\u0663"), (5.0, ".\u0663f"), (5.0, "\u0660\u0665"), (1234, "\uff11\uff10,"), (5.0, "\u00b2"),
    ("ab", "05"), ("ab", ".1"), ("ab", "=5"), ("ab", "+"), ("ab", " "), ("ab", "#"), ("ab", "z"),
    ("ab", ","), ("ab", "d"), ("abc", "^7"), ("a\u00e9", ">6"), ("\U0001F600", "x^6"), ("it's", ".3"),
]


def random_spec(r):
    align = r.choice(["", "", "<", ">", "=", "^"])
    fill = r.choice(["", " ", "*", "0", "\u00e9", "<"]) if align else ""
    return (fill + align + r.choice(["", "", "+", "-", " "]) + r.choice(["", "", "z"]) + r.choice(["", "", "#"])
            + r.choice(["", "", "0"]) + r.choice(["", str(r.randint(0, 30))]) + r.choice(["", "", ",", "_"])
            + r.choice(["", "", "." + str(r.randint(0, 20)), "." + str(r.randint(0, 120))])
            + r.choice(["", "", ""] + list("bdeEfFgGosxX%")))


def random_value(r):
    k = r.randint(0, 4)
    if k == 0:
        return r.randint(-(2**70), 2**70)
    if k == 1:
        return r.randint(-(2**300), 2**300)
    if k == 2:
        return struct.unpack("<d", struct.pack("<Q", r.getrandbits(64)))[0]
    if k == 3:
        return struct.unpack("<d", struct.pack("<Q", r.getrandbits(53)))[0]  # subnormals
    return r.uniform(-1e5, 1e5)


def row(value, spec):
    shown = value
    if isinstance(value, str):
        kind, literal = "text", c_string(value)
        shown = "'" + value + "'" if "'" not in value else '"' + value + '"'
    elif isinstance(value, int):
        kind, literal = "whole", c_string(str(value))
    else:
        kind, literal = "real", c_string("%016x" % bits(value))
    try:
        text, refused = format(shown, spec), False
    except OverflowError:
        text, refused = "Whole number too large", True
    except ValueError as e:
        text = str(e).replace(f"for object of type '{type(shown).__name__}'", "for " + KIND[type(shown)])
        refused = True
        if text.startswith("Invalid format specifier"):
            text = "Invalid format specifier"
    return "{Kind::%s, %s, %s, %s, %s}," % (kind, literal, c_string(spec), c_string(text), str(refused).lower())


def main():
    r = random.Random(46)
    cases = CHOSEN + [(random_value(r), random_spec(r)) for _ in range(800)]
    print("// Written by tests/format_cases.py with CPython %d.%d: do not edit." % sys.version_info[:2])
    for value, spec in cases:
        print(row(value, spec))


main()
