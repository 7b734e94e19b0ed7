#!/usr/bin/env python3
"""Writes examples/symbol_table.inc from Python's unicodedata (Unicode 14.0.0): the characters
beyond ASCII that calc reads as symbols (general categories P* and S*: '×', '÷', '−', '…'), so
that "2×3" is a number, a symbol and a number rather than one unknown word.

Usage: tools/gen_calc_symbols.py [OUTPUT]   (default: examples/symbol_table.inc)
"""

import pathlib
import sys
import unicodedata

from gen_unicode_table import RANGES_PER_LINE, UNICODE_VERSION, category_ranges, format_rows, write


def symbol_ranges():
    return category_ranges(lambda category: category[0] in "PS", first=0x80)


def main():
    if unicodedata.unidata_version != UNICODE_VERSION:
        sys.exit(f"unicodedata is {unicodedata.unidata_version}, not {UNICODE_VERSION}")
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "examples/symbol_table.inc")
    ranges = symbol_ranges()
    lines = [
        "// generated, do not edit: run tools/gen_calc_symbols.py"
        f" (reads Python's unicodedata, Unicode {UNICODE_VERSION})",
        "",
        f"// Merged [first, last] ranges of general categories P* and S* beyond ASCII; {len(ranges)} ranges.",
        "constexpr SymbolRange symbol_ranges[] = {",
    ]
    lines += format_rows([f"{{0x{a:05X}, 0x{b:05X}}}" for a, b in ranges], RANGES_PER_LINE)
    lines.append("};")
    write(out, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
