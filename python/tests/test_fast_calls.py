# summ, difference, multiply and divide take two ints or floats by a faster entry than the other
# calls: the same results as the general one (which keywords reach), the same refusals.
import inspect
import math
import pickle
import threading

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


# Large operands are read into blocks that each thread keeps from one call to the next: whatever the
# sizes before (larger, smaller, small, an int too large for the library), each call reads its own.
SIZES_IN_TURN = [3**200_000, -(7**150_000), 2**100 - 1, 5**250_000 + 1, 10**5000, -1, -(3**199_999), 12345,
                 2**math_lib.max_whole_bits, 11**90_000]


def calls_in_turn(operands):
    for a, b in zip(operands, operands[1:] + operands[:1]):
        for function, python in ((math_lib.summ, lambda x, y: x + y), (math_lib.difference, lambda x, y: x - y)):
            if abs(a) == 2**math_lib.max_whole_bits or abs(b) == 2**math_lib.max_whole_bits:
                with pytest.raises(OverflowError):
                    function(a, b)
            else:
                assert same(function(a, b), python(a, b))


def test_operands_of_sizes_in_turn_are_each_read_whole():
    calls_in_turn(SIZES_IN_TURN)
    calls_in_turn(SIZES_IN_TURN[::-1])


def test_threads_read_large_operands_each_into_their_own_blocks():
    # Large ints release the GIL: the threads convert at the same time, each in its blocks.
    failures = []

    def work(shift):
        try:
            operands = SIZES_IN_TURN[shift:] + SIZES_IN_TURN[:shift]
            for _ in range(2):
                calls_in_turn(operands)
        except BaseException as e:  # noqa: B036 - handed to the main thread
            failures.append(e)

    threads = [threading.Thread(target=work, args=(shift,)) for shift in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not failures
