# The library against Python's own arithmetic: exact wholes against ints, the correctly rounded
# quotient against Fraction, reals against float arithmetic, bit for bit.
import math
import operator
import struct
from fractions import Fraction

import pytest
from hypothesis import assume, given
from hypothesis import strategies as st

import math_lib
from strategies import reals, wholes


def bits(x):
    return struct.pack("<d", x)


OPERATIONS = [(math_lib.summ, operator.add), (math_lib.difference, operator.sub), (math_lib.multiply, operator.mul)]


@pytest.mark.parametrize("op, reference", OPERATIONS, ids=["summ", "difference", "multiply"])
@given(a=wholes, b=wholes)
def test_wholes_against_ints(op, reference, a, b):
    result = op(a, b)
    assert type(result) is int
    assert result == reference(a, b)


@given(a=wholes, b=wholes)
def test_comparisons_against_ints(a, b):
    # Records compare their fields exactly: equal exactly when the ints are, hashes alike then.
    assert (math_lib.NatExp(a) == math_lib.NatExp(b)) == (a == b)
    if a == b:
        assert hash(math_lib.Root(a)) == hash(math_lib.Root(b))
    # The sign of a difference is the order.
    d = math_lib.difference(a, b)
    assert (d > 0, d == 0, d < 0) == (a > b, a == b, a < b)


@given(a=wholes, b=wholes)
def test_divide_of_wholes_is_the_correctly_rounded_quotient(a, b):
    assume(b != 0)
    try:
        # A zero quotient takes the divisor's sign, as Python's own 0 / -5 does (-0.0).
        expected = float(Fraction(a, b)) if a != 0 else a / b
    except OverflowError:
        expected = None  # beyond the reals: no result
    result = math_lib.divide(a, b)
    assert result == expected and (expected is None or bits(result) == bits(expected))


def test_divide_of_wholes_rounds_ties_to_even_beyond_53_bits():
    # 2**53 + 1 has no real of its own: the quotient by 1 is the even neighbour.
    assert bits(math_lib.divide(2**53 + 1, 1)) == bits(float(2**53))
    assert bits(math_lib.divide(10**400, 10**399)) == bits(10.0)
    assert math_lib.divide(1, 0) is None


REAL_OPERATIONS = OPERATIONS + [(math_lib.divide, operator.truediv)]


@pytest.mark.parametrize("op, reference", REAL_OPERATIONS, ids=["summ", "difference", "multiply", "divide"])
@given(a=reals, b=reals)
def test_reals_against_float_arithmetic(op, reference, a, b):
    result = op(a, b)
    if op is math_lib.divide and b == 0:
        assert result is None
        return
    expected = reference(a, b)
    assert type(result) is float
    assert bits(result) == bits(expected) or (math.isnan(result) and math.isnan(expected))


@given(a=wholes, b=reals)
def test_a_whole_beside_a_real_is_first_rounded_to_the_nearest_real(a, b):
    try:
        expected = float(a) + b
    except OverflowError:
        return  # beyond the reals: the library's choice, not Python's
    result = math_lib.summ(a, b)
    assert bits(result) == bits(expected) or (math.isnan(result) and math.isnan(expected))


@given(a=st.floats(min_value=0.0, allow_infinity=False), b=st.floats(allow_nan=False, allow_infinity=False))
def test_power_of_reals_is_the_platform_s(a, b):
    try:
        expected = math.pow(a, b)
    except (OverflowError, ValueError):
        return  # no real result: left to the library
    assert bits(math_lib.power(a, b)) == bits(expected)
