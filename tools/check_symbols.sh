#!/usr/bin/env bash
# Compares the symbols the shared library of a build tree (default: build/package) exports with
# math_lib/exported_symbols.txt, so that a change of the interface is always a deliberate one: a
# symbol gone or changed breaks programs linked against the library (raise MATH_LIB_SOVERSION),
# a new one only needs the list written again, with --update. The list holds x86-64 names (size_t
# and uint64_t spell differently elsewhere), so other machines skip the comparison.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/package}
list=$root/math_lib/exported_symbols.txt
check=check_symbols
# shellcheck source=tools/shared_library.sh
. "$root/tools/shared_library.sh"
exported=$(nm -D --defined-only -C "$library" | sed 's/^[0-9a-f]* [A-Za-z] //' | LC_ALL=C sort)
if [ "${2:-}" = --update ]; then
  echo "$exported" >"$list"
  exit 0
fi
if echo "$exported" | grep -vE '^((typeinfo|typeinfo name|vtable) for )?math_lib::'; then
  echo "check_symbols: the symbols above are exported from outside the library's interface" >&2
  exit 1
fi
if echo "$exported" | grep -E '(^| )math_lib::(detail|unicode)::'; then
  echo "check_symbols: the library's internals above are exported" >&2
  exit 1
fi
if [ "$(uname -m)" != x86_64 ]; then
  echo "check_symbols: $soname, $(echo "$exported" | wc -l) symbols (the list is x86-64's: not compared)"
  exit 0
fi
if ! diff -u "$list" <(echo "$exported"); then
  echo "check_symbols: the exported symbols differ from math_lib/exported_symbols.txt (above)" >&2
  exit 1
fi
echo "check_symbols: $soname exports the $(echo "$exported" | wc -l) symbols of the list"
