#!/usr/bin/env bash
# Builds the tree as a distribution would, with tests/debian_packaging/debian (debhelper, shared
# library, dynamic tool, hardening=+all), and checks the packages: the library keeps every symbol
# of its symbols file, lintian --pedantic without overrides has nothing to say, the library has a
# versioned SONAME, stddev loads it, with its relocations read-only after start (RELRO) and bound
# at once (BIND_NOW), and the Python module imports and computes on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source_tree=$scratch/math-lib-0.4.0
mkdir "$source_tree"
git -C "$root" ls-files -z | (cd "$root" && xargs -0 cp --parents -t "$source_tree")
cp -r "$root/tests/debian_packaging/debian" "$source_tree/debian"
symbols=tests/debian_packaging/debian/libmath-lib0.symbols
(cd "$source_tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -b -us -uc >"$scratch/build.log" 2>&1) || {
  if grep -q '^dpkg-gensymbols: error' "$scratch/build.log"; then
    grep '^+#MISSING' "$scratch/build.log" >&2
    echo "check_debhelper: the library lost the symbols of $symbols above, which programs built" \
      "against it call (a new SONAME, or the symbols back)" >&2
  else
    grep -B2 -A12 -m3 -E "CMake Error|error:" "$scratch/build.log" >&2 || tail -n 40 "$scratch/build.log" >&2
  fi
  exit 1
}
# A symbol gained breaks nothing: the package's symbols give it this version. The file should list
# it all the same, with the version that brings it.
if grep -q '^dpkg-gensymbols: warning: some new symbols appeared' "$scratch/build.log"; then
  echo "check_debhelper: $symbols does not list these symbols of the library yet:"
  grep -E '^\+ .*@Base ' "$scratch/build.log" | c++filt
fi
debs=("$scratch"/*.deb)
lintian --pedantic --no-override --fail-on none "${debs[@]}" >"$scratch/lintian.txt"
if [ -s "$scratch/lintian.txt" ]; then
  cat "$scratch/lintian.txt" >&2
  echo "check_debhelper: lintian has something to say of the packages (above)" >&2
  exit 1
fi
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$scratch/root"; done
library=$(echo "$scratch"/root/usr/lib/*/libmath_lib.so.0)
readelf -d "$library" | grep -q 'SONAME.*\[libmath_lib\.so\.0\]'
tool=$scratch/root/usr/bin/stddev
readelf -d "$tool" | grep -q 'NEEDED.*\[libmath_lib\.so\.0\]'
readelf -d "$tool" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW'
readelf -lW "$tool" | grep -q GNU_RELRO
[ "$(printf '2 4 4 4 5 5 7 9' | LD_LIBRARY_PATH="$(dirname "$library")" "$tool")" = 2.138089935299395 ]
test -f "$scratch/root/usr/share/man/man1/math-lib-calc.1.gz"
[ "$(echo '2^64' | LD_LIBRARY_PATH="$(dirname "$library")" "$scratch/root/usr/bin/math-lib-calc")" = 18446744073709551616 ]
# The Python module, for the system's python3 (dh_python3's dependency), on the packaged library.
python=$(echo "$scratch"/python3-math-lib_*.deb)
dpkg-deb -f "$python" Depends | grep -q 'python3 (<< ' && dpkg-deb -f "$python" Depends | grep -q 'libmath-lib0 '
[ "$(PYTHONPATH="$scratch/root/usr/lib/python3/dist-packages" LD_LIBRARY_PATH="$(dirname "$library")" \
  /usr/bin/python3 -c 'import math_lib; print(math_lib.summ(2**64, 1))')" = 18446744073709551617 ]
echo "check_debhelper: $(cd "$scratch" && echo *.deb) build, pass lintian --pedantic and work"
