# Every value the module gives pickles and copies: records through __reduce__, the enums by name,
# the exceptions with their fields.
import copy
import inspect
import math
import pickle

import pytest
from hypothesis import given

import math_lib
from strategies import records, same


@given(records)
def test_records_pickle_and_copy_to_the_same_record(r):
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        assert same(pickle.loads(pickle.dumps(r, protocol)), r)
    assert same(copy.copy(r), r) and same(copy.deepcopy(r), r)


def test_a_pickled_record_keeps_its_fields_kinds_and_bits():
    r = pickle.loads(pickle.dumps(math_lib.Logarithm(2**200, -0.0, math.nan)))
    assert type(r) is math_lib.Logarithm and r.val == 2**200
    assert math.copysign(1, r.base) == -1 and math.isnan(r.pwr)
    assert pickle.loads(pickle.dumps(math_lib.NatExp(25, -3))) == math_lib.NatExp(25, -3)


@pytest.mark.parametrize("error", [
    math_lib.NotationError("root notation '2_/x': not a whole number: 'x'", 3),
    math_lib.NotationError("a message"),
    math_lib.NoResultError(math_lib.NoResult.beyond_reals, math_lib.Operation.summ),
    math_lib.ZeroDivisionNoResult(math_lib.NoResult.division_by_zero, math_lib.Operation.divide),
    math_lib.FormatSpecError("Unknown format code 'x' for a real"),
], ids=lambda e: type(e).__name__)
def test_the_exceptions_pickle_with_their_fields(error):
    back = pickle.loads(pickle.dumps(error))
    assert type(back) is type(error) and back.args == error.args and str(back) == str(error)
    assert vars(back) == vars(error)


def test_a_notation_error_made_without_an_offset_has_offset_0():
    e = math_lib.NotationError("x")
    assert e.offset == 0 and str(e) == "x" and isinstance(e, ValueError)


FUNCTIONS = [f for f in vars(math_lib).values() if type(f) is type(len)]


@pytest.mark.parametrize("function", FUNCTIONS, ids=lambda f: f.__name__)
def test_the_functions_pickle_by_name_and_have_a_signature(function):
    # As multiprocessing sends a function to its workers.
    assert pickle.loads(pickle.dumps(function)) is function
    assert function.__module__ == "math_lib" and function.__self__ is math_lib
    inspect.signature(function)  # raises where there is none


def test_the_functions_of_every_kind_are_among_them():
    assert {"summ", "negate", "why_no_result", "format", "read_operand"} <= {f.__name__ for f in FUNCTIONS}
