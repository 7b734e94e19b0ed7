# Floor division, gcd, lcm, exact powers, abs and the functions in degrees against Python's own
# //, %, math.gcd, math.lcm, ** and math: wholes of up to 10,000 bits and the edges of the word,
# reals bit for bit.
import math
import struct

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from strategies import reals, same, values

EDGES = [0, 1, -1, 2, -2, 2**63, -(2**63), 2**63 - 1, 2**64, -(2**64), 2**64 + 1, -(2**64) - 1]
big_wholes = st.one_of(
    st.sampled_from(EDGES),
    st.integers(min_value=-(2**64), max_value=2**64),
    st.integers(min_value=-(2**10000), max_value=2**10000),
    st.builds(lambda bits, sign: sign * (2**bits - 1), st.integers(1, 10000), st.sampled_from([1, -1])),
)


def bits(x):
    return struct.pack("<d", x)


def same_real(a, b):
    return type(a) is float and (bits(a) == bits(b) or (math.isnan(a) and math.isnan(b)))


@given(a=big_wholes, b=big_wholes)
def test_floor_division_of_wholes_against_ints(a, b):
    if b == 0:
        assert math_lib.quotient(a, b) is None and math_lib.remainder(a, b) is None
    else:
        q, r = math_lib.quotient(a, b), math_lib.remainder(a, b)
        assert type(q) is int and q == a // b
        assert type(r) is int and r == a % b


@given(a=big_wholes, b=big_wholes)
def test_gcd_and_lcm_against_math(a, b):
    assert math_lib.gcd(a, b) == math.gcd(a, b)
    assert math_lib.lcm(a, b) == math.lcm(a, b)


@given(a=big_wholes, g=big_wholes, b=big_wholes)
def test_gcd_of_multiples_of_a_common_factor(a, g, b):
    # Random operands are mostly coprime: multiples of one factor are not.
    assert math_lib.gcd(a * g, b * g) == math.gcd(a * g, b * g)
    assert math_lib.lcm(a * g, b * g) == math.lcm(a * g, b * g)


@given(base=big_wholes, k=st.integers(min_value=0, max_value=70))
def test_exact_power_against_ints(base, k):
    if abs(base).bit_length() * k > 100_000:
        k = 2
    assert math_lib.exact_power(base, k) == base**k
    assert type(math_lib.exact_power(base, k)) is int


@given(a=big_wholes)
def test_abs_of_wholes_against_abs(a):
    assert math_lib.abs(a) == abs(a) and type(math_lib.abs(a)) is int


@pytest.mark.parametrize("op, reference", [(math_lib.quotient, lambda a, b: a // b),
                                           (math_lib.remainder, lambda a, b: a % b)],
                         ids=["quotient", "remainder"])
@given(a=st.one_of(reals, st.integers(-(2**70), 2**70)), b=st.one_of(reals, st.integers(-(2**70), 2**70)))
def test_floor_division_of_reals_against_float(op, reference, a, b):
    if isinstance(a, int) and isinstance(b, int):
        return  # the wholes' test
    result = op(a, b)
    if b == 0:
        assert result is None
        return
    assert same_real(result, reference(float(a), float(b)))


EDGE_REALS = [0.0, -0.0, 5.0, -5.0, 7.5, -7.5, 1e308, -1e308, 5e-324, -5e-324, math.inf, -math.inf, math.nan]


@pytest.mark.parametrize("a", EDGE_REALS)
@pytest.mark.parametrize("b", [x for x in EDGE_REALS if x != 0])
def test_floor_division_at_the_edges_of_the_reals(a, b):
    assert same_real(math_lib.quotient(a, b), a // b)
    assert same_real(math_lib.remainder(a, b), a % b)


C = math.pi / 180  # the library's factor of degrees, rounded as it rounds it


@given(x=reals)
def test_functions_against_math(x):
    if math.isinf(x):
        assert math.isnan(math_lib.tan(x))  # where math.tan raises, the C library's tan gives NaN
    else:
        assert same_real(math_lib.tan(x), math.tan(x * C))
    assert same_real(math_lib.atan(x), math.atan(x) / C)
    for op, reference in [(math_lib.asin, math.asin), (math_lib.acos, math.acos)]:
        if -1 <= x <= 1 or math.isnan(x):
            assert same_real(op(x), reference(x) / C)
        else:
            assert op(x) is None
    try:
        expected = math.exp(x)
    except OverflowError:
        expected = None  # beyond the largest real: no result, as for power
    assert (math_lib.exp(x) is None) if expected is None else same_real(math_lib.exp(x), expected)
    if x > 0 or math.isnan(x):
        assert same_real(math_lib.ln(x), math.log(x))
    else:
        assert math_lib.ln(x) is None


@given(x=reals)
def test_abs_of_reals_against_abs(x):
    assert same_real(math_lib.abs(x), abs(x))
    assert math.copysign(1.0, math_lib.abs(x)) == 1.0


def test_constants_and_records():
    assert bits(math_lib.pi) == bits(math.pi) and bits(math_lib.e) == bits(math.e)
    assert same(math_lib.exact_power(math_lib.NatExp(2, 3), 2), math_lib.NatExp(4, 6))
    assert same(math_lib.abs(math_lib.NatExp(-2, 3)), math_lib.NatExp(2, 3))
    assert same(math_lib.quotient(math_lib.NatExp(75, -1), 2), 3.0)
    assert math_lib.gcd(4.0, 6) is None and math_lib.lcm(math_lib.NatExp(4, 0), 6) is None
    assert math_lib.lcm(2 ** (math_lib.max_whole_bits - 1), 3) is None
    assert math_lib.ln(0) is None and math_lib.asin(2) is None and math_lib.exp(710) is None


@pytest.mark.parametrize("op", [math_lib.quotient, math_lib.remainder, math_lib.gcd, math_lib.lcm,
                                math_lib.exact_power])
@given(a=values, b=values)
def test_binary_operations_never_raise(op, a, b):
    op(a, b)


@pytest.mark.parametrize("op", [math_lib.abs, math_lib.tan, math_lib.asin, math_lib.acos, math_lib.atan,
                                math_lib.exp, math_lib.ln])
@given(a=values)
def test_unary_operations_never_raise(op, a):
    op(a)
