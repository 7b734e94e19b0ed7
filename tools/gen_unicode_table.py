#!/usr/bin/env python3
"""Writes the Unicode tables from Python's unicodedata (Unicode 14.0.0).

math_lib/unicode/decimal_digits.inc: the runs of decimal digits, which the library and the tool share.
math_lib/unicode/printable_table.inc: the non-printable ranges, for quoting (library and tool).

The library pins its character semantics to one Unicode version, so the
script refuses to run against any other unicodedata version instead of
quietly producing different tables.

Usage: tools/gen_unicode_table.py [OUTPUT_DIR]   (default: math_lib/)
"""

import pathlib
import sys
import unicodedata

UNICODE_VERSION = "14.0.0"
MAX_CODE_POINT = 0x10FFFF
NON_PRINTABLE_CATEGORIES = frozenset({"Cc", "Cf", "Cs", "Co", "Cn"})
DIGITS_PER_LINE = 8
RANGES_PER_LINE = 6


def digit_run_starts():
    """First code point of every run of ten Nd code points valued 0..9."""
    digits = {}
    for cp in range(MAX_CODE_POINT + 1):
        ch = chr(cp)
        if unicodedata.category(ch) == "Nd":
            digits[cp] = unicodedata.decimal(ch)
        else:
            # Only Nd may carry a decimal value; otherwise the lookup would miss digits.
            assert unicodedata.decimal(ch, None) is None, f"U+{cp:04X} has a decimal value but is not Nd"

    starts = sorted(cp for cp, value in digits.items() if value == 0)
    covered = set()
    for start in starts:
        for offset in range(10):
            cp = start + offset
            # The C++ side derives the value as cp - start, so each run must be complete and in order.
            assert digits.get(cp) == offset, f"digit run at U+{start:04X} breaks at U+{cp:04X}"
            covered.add(cp)
    stray = sorted(set(digits) - covered)
    assert not stray, "Nd code points outside a 0..9 run: " + ", ".join(f"U+{cp:04X}" for cp in stray)
    return starts


def category_ranges(keep, first=0):
    """Sorted, merged [first, last] ranges of the code points from `first` on whose general
    category `keep` takes."""
    ranges = []
    for cp in range(first, MAX_CODE_POINT + 1):
        if not keep(unicodedata.category(chr(cp))):
            continue
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def non_printable_ranges():
    """Sorted, merged [first, last] ranges of the non-printable general categories."""
    return category_ranges(lambda category: category in NON_PRINTABLE_CATEGORIES)


def format_rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + ", ".join(items[i:i + per_line]) + ",")
    return lines


HEADER = [
    "// generated, do not edit: run tools/gen_unicode_table.py"
    f" (reads Python's unicodedata, Unicode {UNICODE_VERSION})",
    "",
]


def render_digits(starts):
    out = HEADER + [
        f"// First code point of each run of ten decimal digits (general category Nd) valued 0..9; {len(starts)} runs.",
        "inline constexpr char32_t digit_run_starts[] = {",
    ]
    out += format_rows([f"0x{cp:05X}" for cp in starts], DIGITS_PER_LINE)
    out.append("};")
    return "\n".join(out) + "\n"


def render_ranges(ranges):
    out = HEADER + [
        f"// Merged [first, last] ranges of general categories Cc, Cf, Cs, Co and Cn; {len(ranges)} ranges.",
        "constexpr CodePointRange non_printable_ranges[] = {",
    ]
    out += format_rows([f"{{0x{first:05X}, 0x{last:05X}}}" for first, last in ranges], RANGES_PER_LINE)
    out.append("};")
    return "\n".join(out) + "\n"


def write(path, text):
    # newline="\n" keeps the bytes identical whatever platform regenerates the file.
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main(argv):
    if unicodedata.unidata_version != UNICODE_VERSION:
        sys.exit(f"need unicodedata {UNICODE_VERSION}, this Python has {unicodedata.unidata_version}")
    if len(argv) > 2:
        sys.exit(__doc__)
    default = pathlib.Path(__file__).resolve().parent.parent / "math_lib"
    output = pathlib.Path(argv[1]) if len(argv) == 2 else default
    starts = digit_run_starts()
    ranges = non_printable_ranges()
    write(output / "unicode" / "decimal_digits.inc", render_digits(starts))
    write(output / "unicode" / "printable_table.inc", render_ranges(ranges))
    print(f"wrote {output}: {len(starts)} digit runs, {len(ranges)} non-printable ranges")


if __name__ == "__main__":
    main(sys.argv)
