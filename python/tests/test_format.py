# format() against CPython's own format(): the same text for every int and float and every spec
# Python accepts, FormatSpecError (a ValueError) for every spec it refuses, with its reason.
import math
import struct

import pytest
from hypothesis import assume, given
from hypothesis import strategies as st

import math_lib

KIND = {int: "a whole number", float: "a real", str: "a text"}
TYPES = "bdeEfFgGosxX%"


def real_of_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


wholes = st.one_of(
    st.integers(min_value=-(2**64), max_value=2**64),
    st.integers(min_value=-(2**10000), max_value=2**10000),
    st.sampled_from([0, 1, -1, 2**53 + 1, 2**1024, 2**1024 - 2**970, 2**1024 - 2**970 - 1]),
)
reals = st.one_of(
    st.integers(min_value=0, max_value=2**64 - 1).map(real_of_bits),
    st.integers(min_value=0, max_value=2**52).map(real_of_bits),  # subnormals and zero
    st.sampled_from([0.0, -0.0, math.inf, -math.inf, math.nan, -math.nan, 0.5, 2.5, 1e16, 1e15, 9.995, 0.125]),
    st.floats(min_value=-1e6, max_value=1e6),
)
# Digits of a width or precision, in ASCII or another script's (Python reads any decimal digit).
def in_script(number, zero):
    return "".join(chr(zero + int(d)) for d in str(number))


def numbers(largest):
    return st.builds(in_script, st.integers(0, largest), st.sampled_from([0x30, 0x30, 0x30, 0x660, 0xFF10, 0x1D7CE]))


# A spec built from the grammar, each part present or not; the fill any character, ASCII or not.
fills = st.one_of(st.sampled_from(" *0-<=_,.#z%x"), st.characters(blacklist_categories=["Cs"]))
specs = st.builds(
    lambda fill, align, sign, z, alt, zero, width, grouping, precision, type_: (
        (fill if align else "") + align + sign + z + alt + zero + width + grouping + precision + type_
    ),
    fills,
    st.sampled_from(["", "", "<", ">", "=", "^"]),
    st.sampled_from(["", "", "+", "-", " "]),
    st.sampled_from(["", "", "z"]),
    st.sampled_from(["", "", "#"]),
    st.sampled_from(["", "", "0"]),
    st.one_of(st.just(""), numbers(40)),
    st.sampled_from(["", "", ",", "_"]),
    st.one_of(st.just(""), numbers(30).map(lambda p: "." + p), numbers(800).map(lambda p: "." + p)),
    st.sampled_from(["", ""] + list(TYPES)),
)


def python_reason(value, spec):
    """What CPython writes, or the reason it refuses, in the library's words."""
    try:
        return format(value, spec), None
    except OverflowError:
        return None, "Whole number too large"
    except ValueError as e:
        return None, str(e).replace(f"for object of type '{type(value).__name__}'", "for " + KIND[type(value)])


def check(value, spec, shown=None):
    expected, reason = python_reason(value if shown is None else shown, spec)
    if reason is None:
        assert math_lib.format(value, spec) == expected
    else:
        with pytest.raises(math_lib.FormatSpecError) as refused:
            math_lib.format(value, spec)
        if reason.startswith("Invalid format specifier"):
            assert str(refused.value).startswith("Invalid format specifier")
        else:
            assert str(refused.value).startswith(reason)


@given(value=wholes, spec=specs)
def test_wholes_as_python_formats_an_int(value, spec):
    check(value, spec)


@given(value=reals, spec=specs)
def test_reals_as_python_formats_a_float(value, spec):
    check(value, spec)


@given(text=st.text(max_size=8), spec=specs)
def test_texts_as_python_formats_their_quoted_form(text, spec):
    check(text, spec, shown=math_lib.to_string(text))


@pytest.mark.parametrize("value", [5, 2.5])
@pytest.mark.parametrize("code", ["n", "c"])
def test_the_locale_and_character_codes_are_not_taken(value, code):
    if isinstance(value, float) and code == "c":
        pytest.skip("Python refuses it too")
    with pytest.raises(math_lib.FormatSpecError, match="Unknown format code"):
        math_lib.format(value, code)


def test_records_write_their_notation_in_room_and_their_value_under_a_type():
    assert math_lib.format(math_lib.NatExp(25, -3), ">7") == "  25e-3"
    assert math_lib.format(math_lib.NatExp(25, -3), "*<7") == "25e-3**"
    assert math_lib.format(math_lib.Root(2, 2), ".3f") == "1.414"
    assert math_lib.format(math_lib.Root(2, 2), "") == "2_/2"
    assert math_lib.format(math_lib.Logarithm(8, 2, 3), "+") == "+9.0"
    assert math_lib.format(math_lib.Root(9, 0), "8.2f") == "     nan"
    assert format(math_lib.NatExp(15, 3), ",") == "15,000.0"
    assert f"{math_lib.Root(9, 2):>6}" == "  2_/9"
    with pytest.raises(math_lib.FormatSpecError, match="Unknown format code 'x' for a Root"):
        math_lib.format(math_lib.Root(9, 2), "x")


def test_a_refusal_is_a_value_error():
    assert issubclass(math_lib.FormatSpecError, ValueError)
    with pytest.raises(ValueError, match="Precision not allowed in integer format specifier"):
        math_lib.format(5, ".2")


# Literals in the three bases as Python writes them, and near misses: doubled, leading and
# trailing underscores, digits beyond the base, a prefix alone.
def literal(prefix, digits, separators):
    text = prefix
    for i, d in enumerate(digits):
        text += separators[i % len(separators)] + d
    return text


literals = st.builds(
    literal,
    st.sampled_from(["0x", "0X", "0o", "0O", "0b", "0B"]),
    st.lists(st.sampled_from("0123456789abcdefABCDEFg"), min_size=0, max_size=40),
    st.lists(st.sampled_from(["", "", "", "_", "__"]), min_size=1, max_size=5),
).flatmap(lambda t: st.sampled_from([t, t + "_", t + "+1"]))


@given(text=literals)
def test_read_operand_reads_literals_as_int_reads_them(text):
    try:
        expected = int(text, 0)
    except ValueError:
        expected = None
    read = math_lib.read_operand(text)
    if expected is not None:
        assert read == (expected, len(text))
    else:
        # Refused whole: at most a shorter operand is read off its front.
        assert read is None or read[1] < len(text)
        if read is not None:
            assert read[0] == int(text[: read[1]], 0)


@given(value=st.integers(min_value=0, max_value=2**10000), base=st.sampled_from(["x", "o", "b"]))
def test_read_operand_reads_what_format_writes(value, base):
    for spec in ["#" + base, "#_" + base]:
        text = format(value, spec)
        assert math_lib.read_operand(text) == (value, len(text))
