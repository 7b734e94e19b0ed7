# Values of every kind, for the property tests.
import math

from hypothesis import strategies as st

import math_lib

# Whole numbers of every size class: the word, just beyond it, a few limbs, and many.
wholes = st.one_of(
    st.integers(min_value=-(2**63), max_value=2**63 - 1),
    st.integers(min_value=-(2**130), max_value=2**130),
    st.integers(min_value=-(2**3000), max_value=2**3000),
    st.sampled_from([2**63, -(2**63) - 1, 2**64, -(2**64), 2**64 - 1, 2**128]),
)
reals = st.floats(allow_nan=True, allow_infinity=True)
numbers = st.one_of(wholes, reals)
texts = st.text(max_size=20)
nat_exps = st.builds(math_lib.NatExp, numbers, numbers)
roots = st.builds(math_lib.Root, numbers, numbers)
logarithms = st.builds(math_lib.Logarithm, numbers, numbers, numbers)
records = st.one_of(nat_exps, roots, logarithms)
values = st.one_of(wholes, reals, texts, records)


def same(a, b):
    """Whether two values are the same value of the same kind, reals to the bit, but a NaN is any NaN
    (the library's text of a real, "nan", keeps no sign or payload)."""
    if type(a) is not type(b):
        return False
    if isinstance(a, float):
        if math.isnan(a) or math.isnan(b):
            return math.isnan(a) and math.isnan(b)
        return math.copysign(1.0, a) == math.copysign(1.0, b) and a == b
    if isinstance(a, (math_lib.NatExp, math_lib.Root, math_lib.Logarithm)):
        fields = ("val", "base", "pwr") if isinstance(a, math_lib.Logarithm) else ("val", "pwr")
        return all(same(getattr(a, f), getattr(b, f)) for f in fields)
    return a == b
