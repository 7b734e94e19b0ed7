#!/usr/bin/env bash
# Installs a build tree (default: build/dev) into a scratch prefix, checks that no installed file
# refers to this machine's source or build tree, that stddev and its manual page are in place, and
# builds the consumer against the installed library (tools/check_consumer.sh).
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
test -x "$prefix/bin/stddev" && test -f "$prefix/share/man/man1/stddev.1.gz"
[ "$(printf '2 4 4 4 5 5 7 9' | "$prefix/bin/stddev")" = 2.138089935299395 ]
"$root/tools/check_consumer.sh" "$prefix"
