#!/usr/bin/env bash
# Builds the Debian packages of a build tree (default: build/dev) with cpack, checks them with
# lintian (any error or warning fails) and their dependencies, unpacks them into a scratch folder as
# dpkg would install them, runs the unpacked stddev on a sample and builds the consumer against the
# unpacked library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/dev}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/debs" >/dev/null)
tool=$(echo "$scratch"/debs/stddev_*.deb)
dev=$(echo "$scratch"/debs/libmath-lib-dev_*.deb)
lintian --fail-on error,warning "$tool" "$dev"
dpkg-deb -f "$dev" Depends | grep -q 'libgmp-dev'
dpkg-deb -x "$tool" "$scratch/root"
# The tool's package says where its program's GMP comes from: the shared library it loads, in
# Depends, or the source of the archive linked into it, in Built-Using.
if readelf -d "$scratch/root/usr/bin/stddev" | grep -q 'NEEDED.*libgmp'; then
  gmp_field=Depends gmp_pattern='libgmp10'
else
  gmp_field=Built-Using gmp_pattern='(^|, )gmp \(= '
fi
if ! dpkg-deb -f "$tool" "$gmp_field" | grep -Eq "$gmp_pattern"; then
  echo "check_packages: the stddev package's $gmp_field does not name GMP" >&2
  exit 1
fi
dpkg-deb -x "$dev" "$scratch/root"
test -f "$scratch/root/usr/share/man/man1/stddev.1.gz"
for package in stddev libmath-lib-dev; do
  test -f "$scratch/root/usr/share/doc/$package/copyright" && test -f "$scratch/root/usr/share/doc/$package/changelog.gz"
done
[ "$(printf '2 4 4 4 5 5 7 9' | "$scratch/root/usr/bin/stddev")" = 2.138089935299395 ]
"$root/tools/check_consumer.sh" "$scratch/root/usr"
echo "check_packages: $(basename "$tool") and $(basename "$dev") install and work"
