# summ, difference, multiply and divide take two ints or floats by a faster entry than the other
# calls: the same results as the general one (which keywords reach), the same refusals.
import inspect
import math
import pickle

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from strategies import numbers, same

FUNCTIONS = [math_lib.summ, math_lib.difference, math_lib.multiply, math_lib.divide]
# Ints of every size of digits: none, one, two, a block of CPython's and more.
digit_sized = st.one_of(st.integers(-(2**30), 2**30), st.integers(-(2**62), 2**62),
                        st.integers(-(2**2000), 2**2000), st.integers(-(2**5000), 2**5000))


@pytest.mark.parametrize("function", FUNCTIONS, ids=lambda f: f.__name__)
@given(a=st.one_of(digit_sized, numbers), b=st.one_of(digit_sized, numbers))
def test_positional_calls_give_what_keyword_calls_give(function, a, b):
    assert same(function(a, b), function(val1=a, val2=b))


@pytest.mark.parametrize("a, b", [(2**64, -(2**64)), (-(2**4000), 2**4000 + 1), (2**30, -(2**30)),
                                  (-(2**60) + 1, 2**60), (10**1000, -(10**999))])
def test_ints_across_digit_and_limb_sizes(a, b):
    assert math_lib.summ(a, b) == a + b
    assert math_lib.difference(a, b) == a - b
    assert math_lib.multiply(a, b) == a * b


def test_other_operands_and_refusals_are_the_general_function_s():
    class Count(int):
        pass

    assert same(math_lib.summ(Count(2), 3), 5)
    assert same(math_lib.summ(math_lib.NatExp(15, 3), math_lib.NatExp(2, 1)), math_lib.NatExp(1502, 1))
    assert math_lib.divide(1, 0) is None
    assert math_lib.summ("a", 1) is None
    with pytest.raises(TypeError, match="not bool"):
        math_lib.summ(True, 1)
    with pytest.raises(OverflowError, match="max_whole_bits"):
        math_lib.summ(2**math_lib.max_whole_bits, 1)
    with pytest.raises(TypeError):
        math_lib.summ(1)
    with pytest.raises(TypeError):
        math_lib.summ(1, 2, 3)
    with pytest.raises(TypeError):
        math_lib.summ(1, 2, val2=3)  # two positional operands and a keyword: one too many


@pytest.mark.parametrize("function", FUNCTIONS, ids=lambda f: f.__name__)
def test_the_functions_have_their_signature_manual_and_name(function):
    assert list(inspect.signature(function).parameters) == ["val1", "val2"]
    assert function.__module__ == "math_lib" and function.__doc__
    assert pickle.loads(pickle.dumps(function)) is function
