#!/usr/bin/env bash
# Installs a build tree (default: build/dev) into a scratch prefix, checks that no installed file
# refers to this machine's source or build tree, that stddev and math-lib-calc and their manual
# pages are in place and that the Python module, when built, imports from there, and builds the
# consumer and calc against the installed library (tools/check_consumer.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/dev}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
# A path into the source or build tree in an installed text file would break on another machine.
if grep -rIlF -e "$root" "$prefix"; then
  echo "check_install: installed files refer to $root" >&2
  exit 1
fi
# The installed headers are the library's interface and nothing more: they pull in no GMP header,
# name none of its types or fields, and hold no assembly, so that a program compiles against them
# alone and GMP's layout is no part of it.
headers=$(find "$prefix" -path '*/include/math_lib' -type d)
if grep -rnE '\b(mpz|mpn|mp)_[a-z_]+|__mpz|\bgmp\.h|\b(asm|__asm__)\b' "$headers"; then
  echo "check_install: the installed headers above name GMP's internals or hold assembly" >&2
  exit 1
fi
if echo '#include <math_lib/operations.hpp>' | "${CXX:-c++}" -std=c++20 -I"$(dirname "$headers")" -x c++ -M - |
  grep -E '/gmp[^/ ]*\.h'; then
  echo "check_install: the installed headers pull in GMP" >&2
  exit 1
fi
test -x "$prefix/bin/stddev" && test -f "$prefix/share/man/man1/stddev.1.gz"
[ "$(printf '2 4 4 4 5 5 7 9' | "$prefix/bin/stddev")" = 2.138089935299395 ]
test -x "$prefix/bin/math-lib-calc" && test -f "$prefix/share/man/man1/math-lib-calc.1.gz"
libdir=$(find "$prefix" -name 'libmath_lib.so*' -printf '%h\n' | head -n 1)  # none for a static library
[ "$(echo '2^64' | LD_LIBRARY_PATH="$libdir" "$prefix/bin/math-lib-calc")" = 18446744073709551616 ]
"$root/tools/check_consumer.sh" "$prefix"
# The Python module, when the build has it, imports from where it was installed, on the installed
# library (the shared one, when the build makes one).
module=$(find "$prefix" -name 'math_lib.cpython-*.so')
if [ -n "$module" ]; then
  libdir=$(dirname "$(find "$prefix" -name 'libmath_lib.*' | head -n 1)")
  [ "$(cd "$scratch" && PYTHONPATH=$(dirname "$module") LD_LIBRARY_PATH=$libdir \
    /usr/bin/python3 -c 'import math_lib; print(math_lib.summ(2**64, 1))')" = 18446744073709551617 ]
  # Its types beside it, as type checkers look for them.
  test -f "$(dirname "$module")/math_lib-stubs/__init__.pyi" && test -f "$(dirname "$module")/math_lib-stubs/py.typed"
fi
