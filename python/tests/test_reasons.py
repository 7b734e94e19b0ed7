# Why an operation gives no result: why_no_result and describe with the enums Operation and
# NoResult, and apply, any operation by its Operation.
import enum
import pickle

import pytest

import math_lib
from math_lib import NoResult, Operation


@pytest.mark.parametrize("op, operands, reason, words", [
    (Operation.divide, (1, 0), NoResult.division_by_zero, "division by zero"),
    (Operation.summ, (10**400, 0.5), NoResult.beyond_reals, "beyond the largest real number"),
    (Operation.factorial, (254017,), NoResult.beyond_whole_bound, "beyond the largest whole number (2^4194304 - 1)"),
    (Operation.factorial, (-1,), NoResult.factorial_domain, "factorial needs a whole number from 0"),
    (Operation.summ, ("a", 1), NoResult.text_operand, "text is not a number"),
    (Operation.root, (9, 0), NoResult.zero_degree, "no root of degree 0"),
    (Operation.gcd, (4.0, 6), NoResult.not_whole, "a whole number is needed"),
    (Operation.ln, (0,), NoResult.outside_domain, "outside the function's domain"),
    (Operation.summ, (math_lib.Logarithm(8, 2), math_lib.Logarithm(4, 2)), NoResult.logarithms_differ,
     "only logarithms of one number to one base add"),
])
def test_why_no_result_names_the_reason_describe_words(op, operands, reason, words):
    assert math_lib.why_no_result(op, *operands) is reason
    assert math_lib.describe(reason) == words
    assert math_lib.apply(op, *operands) is None


def test_an_operation_with_a_result_has_no_reason():
    assert math_lib.why_no_result(Operation.divide, 1, 2) is None
    assert math_lib.why_no_result(Operation.negate, 5) is None


def test_the_enums_keep_the_library_s_names_and_values():
    assert issubclass(Operation, enum.IntEnum) and issubclass(NoResult, enum.IntEnum)
    assert [(o.name, o.value) for o in Operation][:4] == [("summ", 0), ("difference", 1), ("multiply", 2),
                                                          ("divide", 3)]
    assert Operation.ln == 21 and len(Operation) == 22
    assert NoResult.division_by_zero == 1 and NoResult.outside_domain == 14 and len(NoResult) == 15
    # Every reason has words of its own.
    assert len({math_lib.describe(r) for r in NoResult}) == len(NoResult)
    for member in [*Operation, *NoResult]:
        assert pickle.loads(pickle.dumps(member)) is member


@pytest.mark.parametrize("op, operands, expected", [
    (Operation.quotient, (7, 2), 3),
    (Operation.summ, (2, 3.0), 5.0),
    (Operation.negate, (5,), -5),
    (Operation.factorial, (5, 99), 120),  # val2 ignored
    (Operation.exact_power, (2, 64), 2**64),
    (3, (7, 2), 3.5),  # the int value of an Operation
])
def test_apply_computes_the_operation_named(op, operands, expected):
    result = math_lib.apply(op, *operands)
    assert type(result) is type(expected) and result == expected


@pytest.mark.parametrize("call, error", [
    (lambda: math_lib.apply(99, 1, 2), ValueError),
    (lambda: math_lib.apply("summ", 1, 2), TypeError),
    (lambda: math_lib.apply(True, 1, 2), TypeError),
    (lambda: math_lib.why_no_result(-1, 1), ValueError),
    (lambda: math_lib.describe(99), ValueError),
    (lambda: math_lib.describe(None), TypeError),
])
def test_a_value_that_names_no_operation_or_reason_is_refused(call, error):
    with pytest.raises(error):
        call()
