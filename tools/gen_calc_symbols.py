#!/usr/bin/env python3
"""Writes examples/symbol_table.inc from Python's unicodedata (Unicode 14.0.0): the characters
beyond ASCII that calc reads as symbols (general categories P* and S*: '×', '÷', '−', '…'), so
that "2×3" is a number, a symbol and a number rather than one unknown word.

Usage: tools/gen_calc_symbols.py [OUTPUT]   (default: examples/symbol_table.inc)
"""

import pathlib
import sys
import unicodedata

UNICODE_VERSION = "14.0.0"
RANGES_PER_LINE = 6


def symbol_ranges():
    ranges = []
    for cp in range(0x80, 0x110000):
        if unicodedata.category(chr(cp))[0] not in "PS":
            continue
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def main():
    if unicodedata.unidata_version != UNICODE_VERSION:
        sys.exit(f"unicodedata is {unicodedata.unidata_version}, not {UNICODE_VERSION}")
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "examples/symbol_table.inc")
    ranges = symbol_ranges()
    items = [f"{{0x{a:05X}, 0x{b:05X}}}" for a, b in ranges]
    lines = [
        "// generated, do not edit: run tools/gen_calc_symbols.py"
        f" (reads Python's unicodedata, Unicode {UNICODE_VERSION})",
        "",
        f"// Merged [first, last] ranges of general categories P* and S* beyond ASCII; {len(ranges)} ranges.",
        "constexpr SymbolRange symbol_ranges[] = {",
    ]
    for i in range(0, len(items), RANGES_PER_LINE):
        lines.append("    " + ", ".join(items[i:i + RANGES_PER_LINE]) + ",")
    lines.append("};")
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
