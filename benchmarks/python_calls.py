#!/usr/bin/python3
"""What a call of the Python module costs beside Python's own arithmetic and gmpy2's, timed in the
same run.

    PYTHONPATH=build/release/python benchmarks/python_calls.py

For each pair of operands it times Python's own operator, gmpy2's (mpz, or mpfr for floats; the
column is left out where gmpy2 is not installed: apt-get install python3-gmpy2) and the module's
operation, alternating, and prints the best of several repeats per call and the ratios: the
figures to read, as absolute times move together on a shared machine.
"""
import sys
import timeit

import math_lib

try:
    import gmpy2
except ImportError:
    gmpy2 = None

BIG_A, BIG_B = 3**630_000 + 1, 7**356_000 + 3  # about 1,000,000 bits each

ROWS = [
    # name, Python's operator, the module's function, operands
    ("small ints, +", "+", "summ", (12345, 678)),
    ("small ints, -", "-", "difference", (12345, 678)),
    ("small ints, x", "*", "multiply", (12345, 678)),
    ("small ints, /", "/", "divide", (12345, 678)),
    ("floats, +", "+", "summ", (0.1, 0.2)),
    ("floats, x", "*", "multiply", (0.1, 0.2)),
    ("ints of 100 bits, +", "+", "summ", (2**100 + 7, 3**60)),
    ("ints of 100 bits, x", "*", "multiply", (2**100 + 7, 3**60)),
    ("ints of 10,000 bits, +", "+", "summ", (3**6300, 7**3500)),
    ("ints of 1,000,000 bits, +", "+", "summ", (BIG_A, BIG_B)),
    ("ints of 1,000,000 bits, x", "*", "multiply", (BIG_A, BIG_B)),
]


def per_call(statement, a, b):
    timer = timeit.Timer(statement, globals={"a": a, "b": b, "math_lib": math_lib})
    number, _ = timer.autorange()
    return min(timer.repeat(repeat=7, number=number)) / number


def gmpy2_operands(a, b):
    if isinstance(a, float):
        return gmpy2.mpfr(a), gmpy2.mpfr(b)
    return gmpy2.mpz(a), gmpy2.mpz(b)


def main():
    gmpy2_version = f", gmpy2 {gmpy2.version()}" if gmpy2 else ", no gmpy2"
    print(f"Python {sys.version.split()[0]}{gmpy2_version}, math_lib from {math_lib.__file__}")
    print("ns a call, best of 7; the ratios are math_lib's time over Python's and gmpy2's")
    print(f"{'operands':27} {'Python':>10} {'gmpy2':>10} {'math_lib':>10} {'/Python':>8} {'/gmpy2':>8}")
    for name, operator, function, (a, b) in ROWS:
        python_statement = f"a {operator} b"
        module_statement = f"math_lib.{function}(a, b)"
        assert eval(module_statement, {"math_lib": math_lib, "a": a, "b": b}) == eval(python_statement, {"a": a, "b": b})
        python_time = per_call(python_statement, a, b)
        module_time = per_call(module_statement, a, b)
        gmpy2_column, gmpy2_ratio = "", ""
        if gmpy2:
            gmpy2_time = per_call(python_statement, *gmpy2_operands(a, b))
            gmpy2_column, gmpy2_ratio = f"{gmpy2_time * 1e9:10.0f}", f"{module_time / gmpy2_time:7.2f}x"
        print(f"{name:27} {python_time * 1e9:10.0f} {gmpy2_column:>10} {module_time * 1e9:10.0f} "
              f"{module_time / python_time:7.2f}x {gmpy2_ratio:>8}")


if __name__ == "__main__":
    main()
