#!/usr/bin/env bash
# Builds the Debian packages of a build tree (default: build/package, the package preset) with
# cpack, checks them with lintian --pedantic without overrides (anything it says fails) and their
# dependencies, unpacks them into a scratch folder as dpkg would install them, runs the unpacked
# stddev and math-lib-calc on a sample, builds the consumer and calc against the unpacked library
# and runs the Python suite on the unpacked module.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/package}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/debs" >"$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log" >&2
  exit 1
}
if grep -i 'warning' "$scratch/cpack.log"; then
  echo "check_packages: cpack warns (above)" >&2
  exit 1
fi
tool=$(echo "$scratch"/debs/stddev_*.deb)
calc=$(echo "$scratch"/debs/math-lib-calc_*.deb)
dev=$(echo "$scratch"/debs/libmath-lib-dev_*.deb)
runtime=$(echo "$scratch"/debs/libmath-lib[0-9]*_*.deb)
python=$(echo "$scratch"/debs/python3-math-lib_*.deb)
debs=("$tool" "$calc" "$dev" "$runtime" "$python")
lintian --pedantic --no-override --fail-on none "${debs[@]}" >"$scratch/lintian.txt"
if [ -s "$scratch/lintian.txt" ]; then
  cat "$scratch/lintian.txt" >&2
  echo "check_packages: lintian has something to say of the packages (above)" >&2
  exit 1
fi
# Every package's Depends: the shared libraries each loads, and the development files' own.
for library in libc6 libgmp10 libstdc++6; do
  for deb in "$tool" "$runtime"; do
    if ! dpkg-deb -f "$deb" Depends | grep -q "$library"; then
      echo "check_packages: $(basename "$deb") does not depend on $library" >&2
      exit 1
    fi
  done
done
dpkg-deb -f "$dev" Depends | grep -q 'libmath-lib[0-9]* (= ' && dpkg-deb -f "$dev" Depends | grep -q 'libgmp-dev'
# calc reaches GMP through the shared library, which it depends on, with libedit for its lines.
for library in 'libmath-lib[0-9]* (= ' libedit2 libc6 libstdc++6; do dpkg-deb -f "$calc" Depends | grep -q "$library"; done
for deb in "${debs[@]}"; do
  # Each control file ends with its last field.
  [ -n "$(dpkg-deb -I "$deb" control | tail -n 1)" ]
  dpkg-deb -x "$deb" "$scratch/root"
done
test -f "$scratch/root/usr/share/man/man1/stddev.1.gz" && test -f "$scratch/root/usr/share/man/man1/math-lib-calc.1.gz"
for package in $(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Package; done); do
  test -f "$scratch/root/usr/share/doc/$package/copyright" && test -f "$scratch/root/usr/share/doc/$package/changelog.gz"
done
libdir=$(dirname "$(echo "$scratch"/root/usr/lib/*/libmath_lib.so)")
[ "$(printf '2 4 4 4 5 5 7 9' | LD_LIBRARY_PATH="$libdir" "$scratch/root/usr/bin/stddev")" = 2.138089935299395 ]
[ "$(echo '2^64' | LD_LIBRARY_PATH="$libdir" "$scratch/root/usr/bin/math-lib-calc")" = 18446744073709551616 ]
"$root/tools/check_consumer.sh" "$scratch/root/usr"
# The Python module: for the system's python3, on the packaged library, and the suite passes on it.
dpkg-deb -f "$python" Depends | grep -q 'libmath-lib[0-9]* (= ' && dpkg-deb -f "$python" Depends | grep -q 'python3 (<< '
(cd "$scratch" && PYTHONPATH="$scratch/root/usr/lib/python3/dist-packages" LD_LIBRARY_PATH="$libdir" \
  PYTHONDONTWRITEBYTECODE=1 HYPOTHESIS_PROFILE=ci /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/python/tests")
echo "check_packages: $(cd "$scratch/debs" && echo *.deb) install and work"
