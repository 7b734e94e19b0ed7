# Python's operators on the records are the library's operations: the same results, and where
# the function gives None, NoResultError with why_no_result's reason.
import math
import operator

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from math_lib import NatExp, NoResult, Operation, Root, Logarithm
from strategies import numbers, records, same

BINARY = [
    (operator.add, Operation.summ, math_lib.summ),
    (operator.sub, Operation.difference, math_lib.difference),
    (operator.mul, Operation.multiply, math_lib.multiply),
    (operator.truediv, Operation.divide, math_lib.divide),
    (operator.floordiv, Operation.quotient, math_lib.quotient),
    (operator.mod, Operation.remainder, math_lib.remainder),
    (operator.pow, Operation.exact_power, math_lib.exact_power),
]
# Small fields, so that ** stays within the bound and quick.
small_numbers = st.one_of(st.integers(-1000, 1000), st.floats(-1e6, 1e6), st.sampled_from([0, 0.0, -0.0, math.inf]))
small_records = st.one_of(st.builds(NatExp, small_numbers, st.integers(-5, 5)),
                          st.builds(Root, small_numbers, small_numbers),
                          st.builds(Logarithm, small_numbers, small_numbers, small_numbers))


def expect(op, function, a, b):
    """What the operator gives for a and b: the function's result, or the error with its reason."""
    result = function(a, b)
    if result is not None:
        assert same(op(a, b), result)
        return
    with pytest.raises(math_lib.NoResultError) as e:
        op(a, b)
    assert e.value.reason is math_lib.why_no_result(e.value.operation, a, b)
    assert e.value.reason is not None and str(e.value) == math_lib.describe(e.value.reason)
    zero = e.value.reason in (NoResult.division_by_zero, NoResult.zero_to_negative_power)
    assert isinstance(e.value, ZeroDivisionError) == zero


@pytest.mark.parametrize("op, operation, function", BINARY, ids=lambda x: getattr(x, "__name__", ""))
@given(r=small_records, other=st.one_of(small_numbers, small_records), reflected=st.booleans())
def test_binary_operators_are_the_operations(op, operation, function, r, other, reflected):
    a, b = (other, r) if reflected else (r, other)
    expect(op, function, a, b)


@given(records)
def test_unary_operators_are_negate_and_abs_and_float_is_numerical(r):
    for op, function in [(operator.neg, math_lib.negate), (abs, math_lib.abs)]:
        result = function(r)
        if result is None:
            with pytest.raises(math_lib.NoResultError):
                op(r)
        else:
            assert same(op(r), result)
    if r.numerical() is None:
        with pytest.raises(ValueError, match="no numerical value: .+"):
            float(r)
    else:
        assert same(float(r), r.numerical())


@pytest.mark.parametrize("expression, expected", [
    (lambda: NatExp(1, 2) + 1, 101.0),
    (lambda: 1 + NatExp(1, 2), 101.0),
    (lambda: NatExp(15, 3) + NatExp(2, 1), NatExp(1502, 1)),
    (lambda: 3 * NatExp(2, 5), NatExp(6, 5)),  # the library's order: a number times a NatExp
    (lambda: NatExp(2, 5) * 3, 600000.0),
    (lambda: NatExp(2, 3) ** 2, NatExp(4, 6)),  # exact_power, as ** keeps ints exact
    (lambda: 2 ** NatExp(1, 1), 1024.0),
    (lambda: NatExp(-7, 0) // 2, -4.0),
    (lambda: NatExp(-7, 0) % 2, 1.0),
    (lambda: -NatExp(2, 3), NatExp(-2, 3)),
    (lambda: abs(NatExp(-2, 3)), NatExp(2, 3)),
    (lambda: Root(2, 2) * Root(8, 2), Root(16, 2)),
    (lambda: Logarithm(8, 2, 1) + Logarithm(8, 2, 2), Logarithm(8, 2, 3)),
    (lambda: float(Root(27, 3)), 3.0),
    (lambda: f"{NatExp(25, -3):>7}", "  25e-3"),
])
def test_operators_follow_the_library_s_rules(expression, expected):
    assert same(expression(), expected)


@pytest.mark.parametrize("expression, reason, zero_division", [
    (lambda: NatExp(1, 2) / 0, NoResult.division_by_zero, True),
    (lambda: 1 // NatExp(0, 3), NoResult.division_by_zero, True),
    (lambda: NatExp(1, 2) % 0.0, NoResult.division_by_zero, True),
    (lambda: 0 ** NatExp(-1, 0), NoResult.zero_to_negative_power, True),
    (lambda: Logarithm(8, 2) + Logarithm(4, 2), NoResult.logarithms_differ, False),
    (lambda: -Root(9, 0), NoResult.zero_degree, False),
    (lambda: NatExp(2, 1) ** (2**23), NoResult.beyond_whole_bound, False),
])
def test_no_result_raises_no_result_error_with_the_reason(expression, reason, zero_division):
    with pytest.raises(math_lib.NoResultError) as e:
        expression()
    assert e.value.reason is reason and isinstance(e.value, ArithmeticError)
    assert isinstance(e.value, ZeroDivisionError) == zero_division


@pytest.mark.parametrize("record, words", [
    (Root(9, 0), "no root of degree 0"),
    (NatExp(1, 400), "beyond the largest real number"),
    (Logarithm(0, 2), "a logarithm needs a positive number and a positive base other than 1"),
])
def test_float_of_a_record_without_a_value_says_why(record, words):
    with pytest.raises(ValueError, match=f"^no numerical value: {words}$"):
        float(record)


@pytest.mark.parametrize("expression", [
    lambda: NatExp(1, 2) + "1",
    lambda: "1" + NatExp(1, 2),
    lambda: NatExp(1, 2) * True,
    lambda: NatExp(1, 2) - None,
    lambda: [1] * NatExp(1, 2),
    lambda: pow(NatExp(1, 2), 2, 5),
])
def test_operands_that_are_no_numbers_are_a_type_error(expression):
    with pytest.raises(TypeError):
        expression()


def test_the_functions_keep_giving_none():
    assert math_lib.divide(NatExp(1, 2), 0) is None
