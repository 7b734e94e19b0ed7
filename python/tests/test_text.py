# The notation readers on generated notations and their NotationErrors; to_string and from_string
# as each other's inverse over values of every kind; read_operand.
import pickle

import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib
from strategies import same, values

NatExp, Root, Logarithm = math_lib.NatExp, math_lib.Root, math_lib.Logarithm

small = st.integers(min_value=-(10**30), max_value=10**30)
space = st.sampled_from(["", " ", "\t", "\u00a0", "\u3000"])


def written(n, sep):
    """n in decimal, with `sep` between its digits ("1_000") when sep is "_"."""
    digits = str(abs(n))
    if sep:
        digits = sep.join(digits)
    return ("-" if n < 0 else "") + digits


@given(v=small, p=small, e=st.sampled_from("eE"), sep=st.sampled_from(["", "_"]), pad=space)
def test_exponent_notation(v, p, e, sep, pad):
    text = f"{pad}{written(v, sep)}{e}{written(p, sep)}{pad}"
    assert same(math_lib.read_nat_exp_from_txt(text), NatExp(v, p))


@given(v=small, p=small, pad=space, tail=st.sampled_from(["", "_/4", "_/x"]))
def test_root_notation(v, p, pad, tail):
    assert same(math_lib.read_root_from_text(f"{pad}{p}_/{v}{tail}{pad}"), Root(v, p))


@given(v=small, b=small, p=st.one_of(st.none(), small), closing=st.sampled_from(["", ")", ")))"]))
def test_logarithm_notation(v, b, p, closing):
    written_power = "" if p is None else str(p)
    expected = Logarithm(v, b, 1.0 if p is None else p)  # no written power: the real 1.0
    assert same(math_lib.read_logarithm_from_text(f"{written_power}log{b}({v}{closing}"), expected)


@pytest.mark.parametrize("reader, text, message, offset", [
    (math_lib.read_nat_exp_from_txt, "1.5e3", "exponent notation '1.5e3': not a whole number: '1.5'", 1),
    (math_lib.read_nat_exp_from_txt, "1e", None, 2),
    (math_lib.read_nat_exp_from_txt, "12", None, None),
    (math_lib.read_nat_exp_from_txt, "e5", None, None),
    (math_lib.read_root_from_text, "2/9", "root notation '2/9': no '_/'", None),
    (math_lib.read_root_from_text, "2_/x", "root notation '2_/x': not a whole number: 'x'", 3),
    (math_lib.read_logarithm_from_text, "3log(2)(8)", None, 7),
    (math_lib.read_logarithm_from_text, "3LOG2(8)", None, None),
    (math_lib.read_nat_exp_from_txt, "\u06611.5e3", None, 2),  # in characters: the "." is byte 3
    (math_lib.read_nat_exp_from_txt, "1" * 4301 + "e1", None, None),
])
def test_refused_notations_raise_notation_error(reader, text, message, offset):
    with pytest.raises(math_lib.NotationError) as caught:
        reader(text)
    e = caught.value
    assert isinstance(e, ValueError)
    if message is not None:
        assert str(e) == message and e.args[0] == message
    if offset is not None:
        assert e.offset == offset
    assert 0 <= e.offset <= len(text)
    # As an exception pickles: the same message and offset.
    back = pickle.loads(pickle.dumps(e))
    assert (str(back), back.offset) == (str(e), e.offset)


@given(v=small, junk=st.sampled_from([".", "x", "__", "+-", "0x"]), at=st.integers(min_value=0, max_value=3))
def test_a_piece_that_is_no_whole_number_is_refused_where_it_goes_wrong(v, junk, at):
    digits = str(abs(v))
    at = min(at, len(digits))
    piece = digits[:at] + junk + digits[at:]
    text = f"{piece}e1"
    with pytest.raises(math_lib.NotationError) as caught:
        math_lib.read_nat_exp_from_txt(text)
    assert caught.value.offset <= len(piece)
    assert "not a whole number" in str(caught.value)


@given(values)
def test_from_string_reads_back_what_to_string_writes(v):
    assert same(math_lib.from_string(math_lib.to_string(v)), v)


def test_from_string_reads_only_what_to_string_writes():
    for text in [" 2", "+5", "1_000", "1e5e7", "-nan", "'\\x41'", ""]:
        assert math_lib.from_string(text) is None
    assert same(math_lib.from_string("2"), 2)
    assert same(math_lib.from_string("2.0"), 2.0)
    assert same(math_lib.from_string("NatExp(4.0, 2)"), NatExp(4.0, 2))
    assert math_lib.from_string("'a\\\\b'") == "a\\b"


@pytest.mark.parametrize("text, value, length", [
    ("2_/9+1.5e3", Root(9, 2), 4),
    ("1.5e3", 1500.0, 5),
    ("2+3", 2, 1),
    ("Infinity", float("inf"), 8),
    ("info", float("inf"), 3),
    ("3log2(8)))", Logarithm(8, 2, 3), 8),  # one ")": the others close the expression's
    ("\u0661\u0662+", 12, 2),  # two characters, four bytes
    ("\u0661e\u0662 x", NatExp(1, 2), 3),
])
def test_read_operand_gives_the_value_and_its_length_in_characters(text, value, length):
    read = math_lib.read_operand(text)
    assert same(read[0], value) and read[1] == length
    assert isinstance(read, tuple)


@pytest.mark.parametrize("text", ["x", "-1", "-inf", "", " 1"])
def test_read_operand_without_an_operand_is_none(text):
    assert math_lib.read_operand(text) is None


@pytest.mark.parametrize("text, offset", [("1e", 2), ("2_/x", 3), ("3log2", 5)])
def test_read_operand_raises_for_a_malformed_notation(text, offset):
    with pytest.raises(math_lib.NotationError) as caught:
        math_lib.read_operand(text)
    assert caught.value.offset == offset
