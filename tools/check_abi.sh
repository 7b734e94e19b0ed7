#!/usr/bin/env bash
# Compares the ABI of the shared library of a build tree (default: build/package) with
# math_lib/abi_baseline.xml, which abidw wrote for the library's SONAME: the exported functions and
# the size and layout of every type they reach from the installed headers, Whole, Value and the
# records included, as a program built against the library bakes them in. A type laid out
# otherwise or a function removed or changed breaks such programs: raise MATH_LIB_SOVERSION and
# write the baseline anew, with --update. A function added breaks none and passes (write the
# baseline anew to keep it). The baseline holds x86-64's layout, so other machines skip the
# comparison.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/package}
baseline=$root/math_lib/abi_baseline.xml
check=check_abi
# shellcheck source=tools/shared_library.sh
. "$root/tools/shared_library.sh"
if [ "$(uname -m)" != x86_64 ]; then
  if [ "${2:-}" = --update ]; then
    echo "check_abi: the baseline holds x86-64's layout: write it on an x86-64 machine" >&2
    exit 1
  fi
  echo "check_abi: $soname (the baseline is x86-64's: not compared)"
  exit 0
fi
if ! command -v abidw >/dev/null || ! command -v abidiff >/dev/null; then
  echo "check_abi: abidw and abidiff are missing (tools/setup.sh --checks installs abigail-tools)" >&2
  exit 1
fi

# The interface is what the installed headers declare: abidw keeps the types they declare and the
# standard library's that those hold, and drops the library's internal ones. The built library is
# read the same way as the baseline was and the two readings compared: abidiff given the headers
# itself would take std::variant and std::optional for private and hide what changes inside them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --component dev --prefix "$scratch/prefix" >/dev/null
# No line numbers, paths, machine name or needed libraries, and type ids drawn from the types
# themselves, so that two clones write the same file and a new function adds only its own lines.
abidw --headers-dir "$scratch/prefix/include" --drop-private-types --exported-interfaces-only \
  --drop-undefined-syms --no-elf-needed --no-show-locs --short-locs --no-comp-dir-path \
  --no-corpus-path --no-architecture --type-id-style hash --out-file "$scratch/abi.xml" "$library"
if [ "${2:-}" = --update ]; then
  cp "$scratch/abi.xml" "$baseline"
  echo "check_abi: math_lib/abi_baseline.xml written for $soname"
  exit 0
fi
if [ ! -f "$baseline" ]; then
  echo "check_abi: no math_lib/abi_baseline.xml: write it with tools/check_abi.sh $build --update" >&2
  exit 1
fi
baseline_soname=$(sed -n "s/^<abi-corpus .*soname='\([^']*\)'.*/\1/p" "$baseline")
if [ "$soname" != "$baseline_soname" ]; then
  echo "check_abi: the library is $soname but math_lib/abi_baseline.xml was written for" \
    "'$baseline_soname': write it anew with tools/check_abi.sh $build --update" >&2
  exit 1
fi
status=0
abidiff "$baseline" "$scratch/abi.xml" >"$scratch/report.txt" || status=$?
cat "$scratch/report.txt"
# abidiff's status is a set of bits: 1 it could not compare, 4 the ABI differs, 8 a symbol was
# removed too. A difference may be functions added alone, which only the summaries tell: every
# count in them but those of additions (and of changes abidiff judged harmless, "filtered out")
# must be 0.
if [ $((status & 1)) -ne 0 ]; then
  echo "check_abi: abidiff could not compare $library with math_lib/abi_baseline.xml" >&2
  exit 1
fi
if [ "$status" -eq 0 ]; then
  echo "check_abi: $soname has the ABI of math_lib/abi_baseline.xml"
  exit 0
fi
summaries=$(grep 'changes summary:' "$scratch/report.txt" || true)
if [ $((status & 8)) -eq 0 ] && [ -n "$summaries" ] &&
  ! echo "$summaries" | sed -E 's/\([0-9]+ filtered out\)//g; s/[0-9]+ Added[^,]*//g' | grep -q '[1-9]'; then
  echo "check_abi: $soname has the ABI of math_lib/abi_baseline.xml and adds to it (above)"
  exit 0
fi
# The report walks down from each function; its leaves name the library's own types that changed
# (those only said to change are left out).
own=$(abidiff --leaf-changes-only "$baseline" "$scratch/abi.xml" | awk '
  function flush() {
    if (block != "" && block !~ /details were reported earlier\n$/) printf "%s\n", block
    block = ""
  }
  /^$/ { flush(); next }
  /^\047(class|struct|union|enum) math_lib::/ { flush(); keep = 1 }
  /^[^ ]/ && !/^\047(class|struct|union|enum) math_lib::/ { flush(); keep = 0 }
  keep { block = block $0 "\n" }
  END { flush() }' || true)
if [ -n "$own" ]; then
  echo "check_abi: these types of the library changed:" >&2
  echo "$own" >&2
fi
echo "check_abi: the ABI of $soname differs from math_lib/abi_baseline.xml (above): a program built" \
  "against the library breaks with this one. Raise MATH_LIB_SOVERSION and write the baseline anew" \
  "with tools/check_abi.sh $build --update" >&2
exit 1
