#!/usr/bin/env python3
"""Writes the suite's oracle tables for floor division, gcd, lcm, exact powers and the functions in
degrees: what Python's own //, %, math.gcd, math.lcm, ** and math give, as C++ rows that
tests/floor_division_test.cpp, tests/exact_power_test.cpp and tests/functions_test.cpp include.
Run from the project root after changing the operands:
    tools/gen_oracle_tables.py
The operands are drawn from a fixed seed, so the tables are the same on every run."""
import math
import random
import struct
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "tests" / "oracle"
HEADER = "// Written by tools/gen_oracle_tables.py from Python {}'s own results: do not edit.\n"


def edges():
    e = [0, 1, 2, 7, 10, 2**63 - 1, 2**63, 2**64 - 1, 2**64, 2**64 + 1, 3**50, 2**200 + 12345]
    return e + [-x for x in e if x != 0]


def random_pairs(rng):
    pairs = []
    for bits_a, bits_b, shared in [(10000, 64, 0), (10000, 63, 40), (10000, 5000, 300), (10000, 10000, 2000),
                                   (3000, 200, 100), (130, 65, 64), (65, 10000, 60), (9000, 1, 0)]:
        g = rng.getrandbits(shared) | 1 if shared else 1
        a = g * rng.getrandbits(bits_a - shared) * rng.choice([1, -1])
        b = g * (rng.getrandbits(bits_b - shared) | 1) * rng.choice([1, -1])
        pairs.append((a, b))
    return pairs


def whole_rows(rng):
    values = edges()
    pairs = [(a, b) for a in values for b in values] + random_pairs(rng)
    rows = []
    for a, b in pairs:
        q, r = ("std::nullopt", "std::nullopt") if b == 0 else (f'"{a // b}"', f'"{a % b}"')
        rows.append(f'{{"{a}", "{b}", {q}, {r}, "{math.gcd(a, b)}", "{math.lcm(a, b)}"}},')
    return rows


def power_rows(rng):
    rows = []
    for base in [0, 1, -1, 2, -2, 3, 10, -7, 2**63, -(2**64), 3**50, rng.getrandbits(10000)]:
        for k in [0, 1, 2, 3, 63, 64, 65, 200]:
            if abs(base).bit_length() * k > 200_000:
                continue
            rows.append(f'{{"{base}", {k}, "{base ** k}"}},')
    return rows


def hexreal(x):
    return f"r(0x{struct.unpack('<Q', struct.pack('<d', x))[0]:016x})"


def operand(x):
    return f'w("{x}")' if isinstance(x, int) else hexreal(x)


def real_rows():
    inf, nan = float("inf"), float("nan")
    reals = [0.0, -0.0, 1.0, -1.0, 0.5, 7.5, -7.5, 2.0, -2.0, 3.0, 0.1, -0.3, 1e308, -1e308, 5e-324, -5e-324,
             2.0**53 + 2, 1e16, 123456.789, -2.5e-300, inf, -inf, nan]
    ints = [7, -7, 0, 2**64 + 1, -(2**63)]
    rows = []
    for a in reals + ints:
        for b in reals + ints:
            if isinstance(a, int) and isinstance(b, int):
                continue  # the whole table's
            if b == 0:
                rows.append(f"{{{operand(a)}, {operand(b)}, none, none}},")
                continue
            rows.append(f"{{{operand(a)}, {operand(b)}, {hexreal(a // b)}, {hexreal(a % b)}}},")
    return rows


def function_rows():
    c = math.pi / 180  # the same factor as the library's: pi and 180 rounded, then divided
    rows = []
    angles = [0.0, -0.0, 1.0, 30.0, 45.0, 60.0, 89.0, 90.0, 135.0, 180.0, 270.0, 360.0, -45.0, 0.1, 1e6, 1e22]
    for x in angles:
        rows.append(f'{{"tan", {hexreal(x)}, {hexreal(math.tan(x * c))}}},')
    for name, f in [("asin", math.asin), ("acos", math.acos), ("atan", math.atan)]:
        for x in [0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.1, 0.7071067811865476, 0.8660254037844387, 1e-300]:
            rows.append(f'{{"{name}", {hexreal(x)}, {hexreal(f(x) / c)}}},')
    for x in [2.0, -2.0, 1e300, 1e-5, float("inf"), -float("inf")]:
        rows.append(f'{{"atan", {hexreal(x)}, {hexreal(math.atan(x) / c)}}},')
    for x in [0.0, -0.0, 1.0, -1.0, 0.5, 10.0, 100.0, 709.0, -700.0, -745.0, 1e-10, float("-inf")]:
        rows.append(f'{{"exp", {hexreal(x)}, {hexreal(math.exp(x))}}},')
    for x in [1.0, 2.0, 0.5, 10.0, math.e, 1e300, 5e-324, 1e-10, 1.7976931348623157e308, float("inf")]:
        rows.append(f'{{"ln", {hexreal(x)}, {hexreal(math.log(x))}}},')
    return rows


def write(name, rows):
    import platform

    (OUT / name).write_text(HEADER.format(platform.python_version()) + "\n".join(rows) + "\n")


if __name__ == "__main__":
    sys.set_int_max_str_digits(0)  # the largest operands have 6000 digits
    rng = random.Random(45)
    OUT.mkdir(exist_ok=True)
    write("whole_division.inc", whole_rows(rng))
    write("exact_power.inc", power_rows(rng))
    write("real_floor_division.inc", real_rows())
    write("functions.inc", function_rows())
