# Operands as Python's numeric tower offers them: __index__ objects are wholes, float subclasses
# reals, a finite Decimal the NatExp of its digits and exponent, exactly; a Fraction and an array
# are refused with a reason. numpy's kinds where numpy is installed.
import decimal
import fractions
import math
from decimal import Decimal

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from math_lib import NatExp
from strategies import same


def as_value(x):
    """x as the library takes it: abs of a NatExp with a val >= 0 is the record itself."""
    return math_lib.abs(x)


@pytest.mark.parametrize("text, record", [
    ("2.50", NatExp(250, -2)),
    ("-2.50", NatExp(250, -2)),  # abs
    ("1E+5", NatExp(1, 5)),
    ("0", NatExp(0, 0)),
    ("0.000", NatExp(0, -3)),
    ("123456789012345678901234567890.5", NatExp(1234567890123456789012345678905, -1)),
])
def test_a_decimal_is_the_nat_exp_of_its_digits_and_exponent(text, record):
    assert same(as_value(Decimal(text)), record)


def test_a_decimal_keeps_its_sign_and_more_digits_than_the_context_holds():
    assert same(math_lib.negate(Decimal("2.50")), NatExp(-250, -2))
    with decimal.localcontext(decimal.Context(prec=3)):
        assert same(as_value(Decimal("1234567.891")), NatExp(1234567891, -3))


@given(st.decimals(allow_nan=False, allow_infinity=False))
def test_decimals_cross_exactly(d):
    sign, digits, exponent = d.as_tuple()
    val = int("".join(map(str, digits)) or "0")
    assert same(math_lib.negate(d), NatExp(val if sign else -val, exponent))


@pytest.mark.parametrize("text", ["Infinity", "-Infinity", "NaN"])
def test_a_decimal_infinity_or_nan_is_the_real_float_makes(text):
    assert same(math_lib.summ(Decimal(text), 0.0), float(Decimal(text)) + 0.0)


def test_a_signalling_nan_is_refused_as_float_refuses_it():
    with pytest.raises(ValueError):
        math_lib.summ(Decimal("sNaN"), 0)


def test_a_decimal_is_no_record_field():
    with pytest.raises(TypeError, match=r"int\(x\) or float\(x\)"):
        NatExp(Decimal(1))


def test_a_float_subclass_is_a_real():
    class Meters(float):
        pass

    assert same(math_lib.summ(Meters(1.5), 1), 2.5)
    assert same(NatExp(Meters(-0.0)).val, -0.0)


@pytest.mark.parametrize("call", [lambda: math_lib.summ(fractions.Fraction(1, 3), 1),
                                  lambda: NatExp(fractions.Fraction(1, 3)),
                                  lambda: NatExp(1, 2) + fractions.Fraction(1, 3)])
def test_a_fraction_is_refused_with_how_to_pass_it(call):
    with pytest.raises(TypeError, match=r"float\(x\).*x\.numerator, x\.denominator"):
        call()


class TestNumpy:
    np = pytest.importorskip("numpy")

    @pytest.mark.parametrize("kind", ["int8", "int16", "int32", "int64", "uint8", "uint64"])
    def test_numpy_integers_are_wholes(self, kind):
        n = self.np.iinfo(kind).max
        result = math_lib.summ(getattr(self.np, kind)(n), 1)
        assert type(result) is int and result == int(n) + 1

    @pytest.mark.parametrize("kind", ["float16", "float32", "float64"])
    def test_numpy_floats_are_reals_exactly(self, kind):
        x = getattr(self.np, kind)(0.1)
        result = math_lib.summ(x, 0.0)
        assert type(result) is float and result == float(x)
        assert same(NatExp(x, 1).val, float(x))

    def test_numpy_operands_of_operators(self):
        np = self.np
        assert same(np.int64(3) * NatExp(2, 5), NatExp(6, 5))
        assert same(np.float64(1.5) + NatExp(1, 1), 11.5)
        assert same(NatExp(1, 1) + np.float32(0.5), 10.5)

    @pytest.mark.parametrize("make, words", [
        (lambda np: np.array([1, 2]), "numpy.ndarray"),
        (lambda np: np.array([7]), "numpy.ndarray"),
        (lambda np: np.array(7), "numpy.ndarray"),
        (lambda np: np.longdouble(1), "more bits than a float"),
        (lambda np: np.bool_(True), "bool"),
    ])
    def test_arrays_wider_floats_and_bools_are_refused_by_name(self, make, words):
        x = make(self.np)
        with pytest.raises(TypeError, match=words):
            math_lib.summ(x, 1)
        with pytest.raises(TypeError, match=words):
            NatExp(1, 1) + x
