#!/usr/bin/python3
"""What a call of the Python module costs beside Python's own arithmetic, timed in the same run.

    PYTHONPATH=build/release/python benchmarks/python_calls.py

For each pair of operands it times Python's own operator (the anchor) and the module's operation,
alternating, and prints the best of several repeats per call and their ratio: the figure to read,
as absolute times move together on a shared machine.
"""
import sys
import timeit

import math_lib

ROWS = [
    # name, expression of Python, expression of the module, operands
    ("small ints", "a + b", "summ(a, b)", (12345, 678)),
    ("floats", "a + b", "summ(a, b)", (0.1, 0.2)),
    ("ints of 100 bits", "a + b", "summ(a, b)", (2**100 + 7, 3**60)),
    ("ints of 4,000,000 bits", "a + b", "summ(a, b)", (2**4_000_000, 1)),
    ("ints of 100 bits, x", "a * b", "multiply(a, b)", (2**100 + 7, 3**60)),
    ("ints of 100,000 bits, x", "a * b", "multiply(a, b)", (3**63_000, 7**35_000)),
]


def per_call(statement, a, b):
    namespace = {"a": a, "b": b, "summ": math_lib.summ, "multiply": math_lib.multiply}
    timer = timeit.Timer(statement, globals=namespace)
    number, _ = timer.autorange()
    return min(timer.repeat(repeat=7, number=number)) / number


def main():
    print(f"Python {sys.version.split()[0]}, math_lib from {math_lib.__file__}")
    print(f"{'operands':26} {'Python':>12} {'math_lib':>12} {'ratio':>7}")
    for name, python_statement, module_statement, (a, b) in ROWS:
        assert eval(module_statement, {"summ": math_lib.summ, "multiply": math_lib.multiply, "a": a, "b": b}) == \
            eval(python_statement, {"a": a, "b": b})
        python_time = per_call(python_statement, a, b)
        module_time = per_call(module_statement, a, b)
        print(f"{name:26} {python_time * 1e9:10.0f} ns {module_time * 1e9:10.0f} ns {module_time / python_time:6.1f}x")


if __name__ == "__main__":
    main()
