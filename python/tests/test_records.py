# The records: the C++ constructors' defaults, read-only fields, numerical(), ==, hash, str and a
# repr that evaluates back.
import copy
import math
import pickle

import pytest
from hypothesis import given

import math_lib
from strategies import records, same

NatExp, Root, Logarithm = math_lib.NatExp, math_lib.Root, math_lib.Logarithm


@pytest.mark.parametrize("record, fields", [
    (NatExp(), {"val": 1, "pwr": 1}),
    (Root(), {"val": 1, "pwr": 1}),
    (Logarithm(), {"val": 1, "base": 2, "pwr": 1}),
    (Logarithm(8), {"val": 8, "base": 2, "pwr": 1}),
    (Logarithm(8, 10), {"val": 8, "base": 10, "pwr": 1}),
    (NatExp(pwr=-3, val=25), {"val": 25, "pwr": -3}),
    (Root(2.0, 2**100), {"val": 2.0, "pwr": 2**100}),
])
def test_fields_are_the_numbers_given_or_the_defaults(record, fields):
    for name, value in fields.items():
        assert same(getattr(record, name), value)


def test_fields_are_read_only():
    r = NatExp(1, 2)
    with pytest.raises(AttributeError):
        r.val = 3
    with pytest.raises(AttributeError):
        r.extra = 3


@pytest.mark.parametrize("record, value", [
    (NatExp(), 10.0),
    (Root(), 1.0),
    (Logarithm(), 0.0),
    (NatExp(5, 2.0), 500.0),
    (NatExp(3, -1), 0.30000000000000004),
    (Root(27, 3), 3.0),
    (Root(12, 3), 2.2894284851066637),
    (Logarithm(4, 2, 5), 10.0),
    (Logarithm(1000, 10), 2.9999999999999996),
    (Root(9, 0), None),
    (Logarithm(0, 2), None),
    (NatExp(1, 400), None),
])
def test_numerical_is_a_float_or_none(record, value):
    assert same(record.numerical(), value)


def test_equality_is_the_library_s_kinds_and_fields():
    assert NatExp(25, -3) == NatExp(25, -3)
    assert NatExp(10, 2) != NatExp(1, 3)  # the same value, other fields
    assert NatExp(1, 1) != NatExp(1.0, 1)  # the whole 1 and the real 1.0 differ
    assert NatExp(1, 1) != Root(1, 1)
    assert NatExp(1, 1) != 10.0
    assert Logarithm(8, 2, 3) == Logarithm(8, 2, 3)
    assert len({NatExp(2**70, 1), NatExp(2**70, 1), Root(2**70, 1)}) == 2


@given(records)
def test_equal_records_hash_alike_and_copy_as_equals(r):
    twin = math_lib.from_string(math_lib.to_string(r))
    assert same(twin, r)
    if twin == r:  # not for a NaN field, which equals nothing
        assert hash(twin) == hash(r)
    assert same(copy.copy(r), r) and same(copy.deepcopy(r), r)


@given(records)
def test_repr_evaluates_back_to_the_same_record(r):
    back = eval(repr(r), {"math_lib": math_lib})
    assert same(back, r)


def test_repr_and_str():
    assert repr(NatExp(25, -3)) == "math_lib.NatExp(25, -3)"
    assert repr(Logarithm(8, 2, 1.0)) == "math_lib.Logarithm(8, 2, 1.0)"
    assert repr(Root(-math.inf, math.nan)) == "math_lib.Root(float('-inf'), float('nan'))"
    assert str(NatExp(25, -3)) == "25e-3"
    assert str(Root(9, 2)) == "2_/9"
    assert str(Logarithm(8, 2, 1.0)) == "log2(8)"
    assert str(NatExp(4.0, 2)) == "NatExp(4.0, 2)"
    # Beyond Python's limit on decimal literals, in hexadecimal, which evaluates as well.
    big = NatExp(-(3**20000), 1)
    assert repr(big).startswith("math_lib.NatExp(-0x")
    assert eval(repr(big), {"math_lib": math_lib}) == big


def test_predicates():
    for v, kinds in [(1, "n"), (1.0, "n"), ("1", ""), (NatExp(), "e"), (Root(), "r"), (Logarithm(), "l")]:
        assert math_lib.is_numerical(v) == ("n" in kinds)
        assert math_lib.is_nat_exp(v) == ("e" in kinds)
        assert math_lib.is_root(v) == ("r" in kinds)
        assert math_lib.is_logarithm(v) == ("l" in kinds)
