# A str with lone surrogates crosses as any text does: refused by every operation (None), read by
# from_string and read_operand without raising, and written by to_string; the surrogates that
# surrogateescape makes of undecodable bytes (U+DC80..U+DCFF) cross as those bytes, any other as
# its three bytes, and both come back as the str they were.
import pytest
from hypothesis import given
from hypothesis import strategies as st

import math_lib

surrogates = st.characters(min_codepoint=0xD800, max_codepoint=0xDFFF)
# Text with lone surrogates of both sorts among other characters, quotes and backslashes.
texts_with_surrogates = st.lists(
    st.one_of(
        surrogates,
        st.characters(min_codepoint=0xDC80, max_codepoint=0xDCFF),
        st.characters(),
        st.sampled_from(["'", '"', "\\", "\\udc80", "\n", "\x80", "1", "e", "_/"]),
    ),
    max_size=12,
).map("".join)
# Any bytes, as a Text may hold them: valid UTF-8, undecodable bytes, controls, quotes.
byte_texts = st.lists(
    st.one_of(
        st.binary(min_size=1, max_size=1),
        st.sampled_from([b"\xed\xa0\x80", b"\xed\xb2\x80", b"\xc3\xa9", b"'", b'"', b"\\", b"\n"]),
        st.text(max_size=3).map(str.encode),
    ),
    max_size=12,
).map(b"".join)


@pytest.mark.parametrize("text", ["\ud800", "\udfff", "\udc80", "a\udcff", "\udc7f", "1\ud800"])
def test_operations_refuse_a_text_with_lone_surrogates(text):
    assert math_lib.summ(text, 1) is None
    assert math_lib.summ(1, text) is None
    assert math_lib.multiply(text, 2) is None
    assert math_lib.negate(text) is None


@pytest.mark.parametrize("text, written", [
    ("\udc80", "'\\udc80'"),  # the byte 0x80
    ("\x80", "'\\x80'"),  # the character U+0080
    ("a\udcff", "'a\\udcff'"),
    ("\ud800", "'\\udced\\udca0\\udc80'"),  # its three bytes, none of them UTF-8
])
def test_to_string_writes_the_bytes_a_surrogate_stands_for(text, written):
    assert math_lib.to_string(text) == written
    assert math_lib.from_string(written) == text


@given(texts_with_surrogates)
def test_a_str_with_lone_surrogates_keeps_its_bytes(s):
    # Surrogateescapes side by side may spell a character ("\udcc3\udca9" are the bytes of "\u00e9"),
    # as with os.fsencode: the bytes are kept, and the str read back is the one they decode to.
    back = math_lib.from_string(math_lib.to_string(s))
    assert math_lib.to_string(back) == math_lib.to_string(s)
    assert math_lib.from_string(math_lib.to_string(back)) == back


@given(st.lists(texts_with_surrogates, max_size=4))
def test_a_str_with_lone_surrogates_apart_reads_back_as_itself(pieces):
    # No two surrogates side by side: each stands for bytes of its own, and the str comes back.
    s = "|".join("|".join(piece) for piece in pieces)
    assert math_lib.from_string(math_lib.to_string(s)) == s


@given(byte_texts)
def test_a_text_of_any_bytes_crosses_back_as_the_same_bytes(b):
    # The str a Text of these bytes comes back as (from_string of its form) goes in as those bytes:
    # its form is the same, and so is the str read back from it.
    written = math_lib.to_string(b.decode("utf-8", "surrogateescape"))
    s = math_lib.from_string(written)
    assert isinstance(s, str)
    assert math_lib.to_string(s) == written
    assert math_lib.from_string(math_lib.to_string(s)) == s


def test_the_bytes_surrogateescape_stands_for_come_back_as_those_surrogates():
    # As os.fsdecode gives them, so that os.fsencode gives the bytes back.
    s = math_lib.from_string("'a\\udcff\\udced\\udcb2\\udc80'")
    assert s == "a\udcff\udced\udcb2\udc80" and s.encode("utf-8", "surrogateescape") == b"a\xff\xed\xb2\x80"


@given(st.text(alphabet=st.characters(), max_size=20) | texts_with_surrogates)
def test_from_string_never_raises(s):
    math_lib.from_string(s)
    math_lib.from_string("'" + s + "'")


@pytest.mark.parametrize("text, read", [
    ("\ud800", None),
    ("1\ud800", (1, 1)),
    ("\u0661\udc80", (1, 1)),  # the length counts characters, not bytes
    ("2_/9\udcff", (math_lib.Root(9, 2), 4)),
])
def test_read_operand_reads_a_str_with_lone_surrogates(text, read):
    assert math_lib.read_operand(text) == read


def test_a_notation_with_a_lone_surrogate_is_refused_with_notation_error():
    with pytest.raises(math_lib.NotationError) as caught:
        math_lib.read_root_from_text("2_/\ud800")
    assert caught.value.offset == 3
    assert str(caught.value) == "root notation '2_/\\xed\\xa0\\x80': not valid UTF-8 at byte 3"
