# Values cross both ways exactly: ints of every size, floats to the bit, str, records; bool and
# other objects are refused.
import math
import struct

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from strategies import same, wholes

EDGE_INTS = [0, 1, -1, 2**63 - 1, -(2**63), 2**63, -(2**63) - 1, 2**64 - 1, 2**64, -(2**64),
             2**127, -(2**128) - 1, 255 << 800, -(2**4_000_000) + 1]


@pytest.mark.parametrize("n", EDGE_INTS, ids=lambda n: f"{n.bit_length()}-bits")
def test_an_int_comes_back_the_same_int(n):
    # summ with 0 is the whole n itself; negate crosses the value both ways again.
    assert type(math_lib.summ(n, 0)) is int
    assert math_lib.summ(n, 0) == n
    assert math_lib.negate(n) == -n


@given(wholes)
def test_ints_cross_exactly(n):
    assert math_lib.summ(n, 0) == n
    assert math_lib.to_string(n) == str(n)


def test_ints_up_to_the_bound_cross_and_beyond_it_overflow():
    top = 2**math_lib.max_whole_bits - 1  # max_whole_bits bits
    assert math_lib.difference(top, top) == 0
    assert math_lib.summ(-top, 0) == -top
    with pytest.raises(OverflowError, match="max_whole_bits"):
        math_lib.summ(top + 1, 0)
    with pytest.raises(OverflowError):
        math_lib.NatExp(-(top + 1))
    # A result beyond the bound is no result, as in the library.
    assert math_lib.summ(top, 1) is None


def test_an_int_subclass_and_an_integer_of_another_kind_cross_as_their_value():
    class Count(int):
        pass

    class Index:  # as numpy.int64 says it is an integer
        def __init__(self, n):
            self.n = n

        def __index__(self):
            return self.n

    assert math_lib.summ(Count(2**70), 1) == 2**70 + 1
    assert math_lib.summ(Index(2**70), Index(-3)) == 2**70 - 3
    assert math_lib.NatExp(Index(5)).val == 5


def bits(x):
    return struct.pack("<d", x)


@pytest.mark.parametrize("x", [0.0, -0.0, math.inf, -math.inf, math.nan, -math.nan, 5e-324, -5e-324,
                               1.7976931348623157e308, 0.1, struct.unpack("<d", b"\x01\x00\x00\x00\x00\x00\xf8\x7f")[0]])
def test_a_float_comes_back_with_every_bit(x):
    # multiply by the real 1.0 keeps every real but a NaN's payload; a record's field keeps all.
    assert bits(math_lib.NatExp(x).val) == bits(x)
    assert bits(math_lib.from_string(math_lib.to_string(x))) == bits(x) or math.isnan(x)
    if not math.isnan(x):
        assert bits(math_lib.multiply(x, 1.0)) == bits(x)


@given(st.floats())
def test_floats_cross_to_the_bit(x):
    assert bits(math_lib.Root(x).val) == bits(x)
    assert type(math_lib.summ(x, 0)) is float


@pytest.mark.parametrize("text", ["abc", "", "é", "\u0661", "\U0001f600", "a\x00b", "\udcff"])
def test_a_str_is_text_which_every_operation_refuses(text):
    assert math_lib.summ(text, 1) is None
    assert math_lib.summ(1, text) is None
    assert math_lib.divide(1, text) is None
    assert not math_lib.is_numerical(text)
    # from_string gives text back as the same str, a byte that is not UTF-8 included.
    assert math_lib.from_string(math_lib.to_string(text)) == text


def test_undecodable_bytes_reach_the_library_as_bytes():
    # "\udcff" is how Python holds the byte 0xff it could not decode; the library writes it so, and
    # the character U+00FF as itself.
    assert math_lib.to_string("a\udcffb\xff") == "'a\\udcffb\xff'"
    with pytest.raises(math_lib.NotationError) as e:
        math_lib.read_root_from_text("2_/\udcff")
    assert e.value.offset == 3


@pytest.mark.parametrize("call", [
    lambda: math_lib.summ(True, 1),
    lambda: math_lib.summ(1, False),
    lambda: math_lib.factorial(True),
    lambda: math_lib.NatExp(True),
    lambda: math_lib.Logarithm(8, 2, False),
    lambda: math_lib.summ(None, 1),
    lambda: math_lib.summ([1], 1),
    lambda: math_lib.summ(1 + 2j, 1),
    lambda: math_lib.NatExp("1"),
    lambda: math_lib.read_nat_exp_from_txt(b"1e2"),
])
def test_bool_and_other_objects_are_refused_with_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_the_refusal_names_what_was_given():
    with pytest.raises(TypeError, match="not bool"):
        math_lib.summ(True, 1)


@pytest.mark.parametrize("expression, expected", [
    # The library's own results, kind included: the whole 5 and the real 5.0 differ.
    (lambda: math_lib.summ(2, 3), 5),
    (lambda: math_lib.summ(2, 3.0), 5.0),
    (lambda: math_lib.multiply(4, 2.5), 10.0),
    (lambda: math_lib.divide(6, 3), 2.0),
    (lambda: math_lib.divide(0, 5), 0.0),
    (lambda: math_lib.power(2, 3), 8.0),
    (lambda: math_lib.root(2, 2), 1.4142135623730951),
    (lambda: math_lib.root(-0.0, 2), 0.0),
    (lambda: math_lib.factorial(20), 2432902008176640000),
    (lambda: math_lib.factorial(25), 15511210043330985984000000),
    (lambda: math_lib.sin(30), 0.49999999999999994),
    (lambda: math_lib.cos(60), 0.5000000000000001),
    (lambda: math_lib.sin(math_lib.NatExp(3, 1)), 0.49999999999999994),
    (lambda: math_lib.negate(-0.0), 0.0),
    (lambda: math_lib.negate(0.0), -0.0),
    (lambda: math_lib.summ(math_lib.NatExp(15, 3), math_lib.NatExp(2, 1)), math_lib.NatExp(1502, 1)),
    (lambda: math_lib.multiply(3, math_lib.NatExp(2, 5)), math_lib.NatExp(6, 5)),
    (lambda: math_lib.multiply(math_lib.NatExp(2, 5), 3), 600000.0),
    (lambda: math_lib.divide(math_lib.NatExp(8, 5), math_lib.NatExp(2, 3)), math_lib.NatExp(4.0, 2)),
    (lambda: math_lib.multiply(math_lib.Root(2, 2), math_lib.Root(8, 2)), math_lib.Root(16, 2)),
    (lambda: math_lib.power(math_lib.Root(2, 2), 4), math_lib.Root(2, 0.5)),
    (lambda: math_lib.summ(math_lib.Logarithm(8, 2, 1), math_lib.Logarithm(8, 2, 2)), math_lib.Logarithm(8, 2, 3)),
    (lambda: math_lib.divide(math_lib.Logarithm(8, 2, 2), math_lib.Logarithm(4, 2)), math_lib.Logarithm(8, 4, 2.0)),
])
def test_results_keep_the_library_s_kinds(expression, expected):
    assert same(expression(), expected)


@pytest.mark.parametrize("expression", [
    lambda: math_lib.divide(1, 0),
    lambda: math_lib.divide(1, -0.0),
    lambda: math_lib.divide(5, math_lib.NatExp(0, 3)),
    lambda: math_lib.summ(math_lib.Logarithm(8, 2), math_lib.Logarithm(4, 2)),
    lambda: math_lib.factorial(5.0),
    lambda: math_lib.factorial(-1),
    lambda: math_lib.factorial(254017),
    lambda: math_lib.root(9, 0),
    lambda: math_lib.sin("a"),
    lambda: math_lib.negate("a"),
    lambda: math_lib.from_string(" 2"),
])
def test_no_result_is_none(expression):
    assert expression() is None
