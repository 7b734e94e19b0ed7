#!/usr/bin/env bash
# Builds and runs tests/consumer against the library installed under PREFIX: once through
# find_package, once through pkg-config; then calc's sources (tests/calc_consumer) through
# find_package, run on sample lines. No build can see the source tree, so a header or file left out
# of the installation, or one that calc takes from the library's internals, shows up here. CXX and
# CXXFLAGS reach every build. Without PREFIX, against the library of the system's own folders (the
# Debian package), with no search path given, as its users build.
# Usage: tools/check_consumer.sh [PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/tests/consumer" "$scratch/consumer"
# Where both builds must have found the library: a copy elsewhere (/usr/local) would stand in for it.
expected=${prefix:-/usr}/lib/

hint=()
[ -z "$prefix" ] || hint=(-DCMAKE_PREFIX_PATH="$prefix")
cmake -S "$scratch/consumer" -B "$scratch/cmake-build" "${hint[@]}" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
found=$(sed -n 's/^math_lib_DIR:PATH=//p' "$scratch/cmake-build/CMakeCache.txt")
if [ "${found#"$expected"}" = "$found" ]; then
  echo "check_consumer: find_package took math_lib from $found, not from under $expected" >&2
  exit 1
fi
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/consumer"

rpath=()
if [ -n "$prefix" ]; then
  PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name math_lib.pc)")
  export PKG_CONFIG_PATH
  # The library's folder as the program's run path: a shared library under PREFIX is found there.
  rpath=("-Wl,-rpath,$(pkg-config --variable=libdir math_lib)")
fi
found=$(pkg-config --variable=pcfiledir math_lib)
if [ "${found#"$expected"}" = "$found" ]; then
  echo "check_consumer: pkg-config took math_lib from $found, not from under $expected" >&2
  exit 1
fi
# shellcheck disable=SC2046,SC2086  # pkg-config and CXXFLAGS give separate words
"${CXX:-c++}" ${CXXFLAGS:-} -std=c++20 -o "$scratch/consumer-pc" "$scratch/consumer/main.cpp" \
  $(pkg-config --cflags --libs math_lib fmt) "${rpath[@]}"
"$scratch/consumer-pc"

# calc on the installed interface alone. Its lines go through the library's white space (a no-break
# space), its quoting of text (the tab) and its printable characters (U+200B, a format character,
# is a symbol calc does not know), and the complaint's column counts the characters shown.
cp -r "$root/tests/calc_consumer" "$scratch/calc"
cp -r "$root/examples" "$scratch/calc/examples"
cp "$root/cmake/target_options.cmake" "$scratch/calc/"
cmake -S "$scratch/calc" -B "$scratch/calc-build" "${hint[@]}" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
# Within tools/test.sh's make, its share of the cores; else all of them.
parallel=(-j"$(nproc)")
[[ ${MAKEFLAGS:-} != *jobserver* ]] || parallel=()
cmake --build "$scratch/calc-build" "${parallel[@]}" >/dev/null
calc=$scratch/calc-build/examples/calc
lines='2^64\n2\xc2\xa0+\xc2\xa01\n"a\tb" \xe2\x80\x8b+ 1\n'
# shellcheck disable=SC2059  # the lines are printf's format, for their escapes
printf "$lines" | "$calc" >"$scratch/calc.out" 2>"$scratch/calc.err" && status=0 || status=$?
if [ "$status" != 1 ] || [ "$(cat "$scratch/calc.out")" != $'18446744073709551616\n3' ] ||
  [ "$(cat "$scratch/calc.err")" != $'calc: "a\\x09b" \\u200b+ 1: unknown symbol \'\\u200b\' at column 10' ]; then
  echo "check_consumer: calc built against the installed library wrote, with status $status:" >&2
  cat "$scratch/calc.out" "$scratch/calc.err" >&2
  exit 1
fi
