# The module's docstrings are the manual's (math_lib/operations.hpp) in Python's terms: each
# example call the manual gives of an operation is in its docstring too, so that the two cannot
# drift apart unseen.
import pathlib
import re

import pytest

import math_lib

MANUAL = pathlib.Path(__file__).resolve().parents[2] / "math_lib" / "operations.hpp"
# A call with at most one level of parentheses inside: gcd(-12, 18), power(Root(2, 2), 4).
CALL = re.compile(r"\b(\w+)\(((?:[^()]|\([^()]*\))*)\)")


def manual_blocks():
    """The comment before each run of declarations, with the operations it declares."""
    text = MANUAL.read_text(encoding="utf-8")
    pattern = re.compile(r"((?:^//[^\n]*\n)+)((?:^\[\[nodiscard\]\] MATH_LIB_API[^;]*;\n)+)", re.M)
    for comment, declarations in pattern.findall(text):
        prose = re.sub(r"^// ?", "", comment, flags=re.M)
        yield in_python(prose), set(re.findall(r"(\w+)\(", declarations))


def in_python(text):
    """The manual's C++ spelling as the docstrings spell it."""
    text = text.replace("math_lib::", "").replace("Operation::", "Operation.")
    text = re.sub(r"\b(\d+)!", r"factorial(\1)", text)
    text = re.sub(r'Text\{("[^"]*")\}', r"\1", text)  # a Text is a str
    text = text.replace("\\\\", "\\")
    return " ".join(text.split())


def examples():
    for prose, names in manual_blocks():
        for name in sorted(names):
            function = getattr(math_lib, name, None)
            if function is None or not function.__doc__:
                continue
            calls = sorted({m.group(0) for m in CALL.finditer(prose) if m.group(1) == name})
            for call in calls:
                yield pytest.param(name, call, id=f"{name}:{call}")


@pytest.mark.parametrize("name, call", list(examples()))
def test_each_example_of_the_manual_is_in_the_docstring(name, call):
    doc = in_python(getattr(math_lib, name).__doc__)
    assert call in doc, f"{name}'s docstring lacks the manual's example {call}"


def test_the_manual_s_operations_have_docstrings():
    named = set().union(*(names for _, names in manual_blocks()))
    missing = [n for n in sorted(named) if hasattr(math_lib, n) and not getattr(math_lib, n).__doc__]
    assert not missing
    # A manual or a reading of it gone wrong would find no example at all.
    found = {(p.values[0], p.values[1]) for p in examples()}
    assert ("summ", "summ(2, 3)") in found and ("quotient", "quotient(-7, 2)") in found
