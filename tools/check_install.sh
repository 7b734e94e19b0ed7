#!/usr/bin/env bash
# Installs the library from a build tree (default: build) into a scratch prefix, then builds and
# runs tests/consumer against the installed package: once through find_package, once through
# pkg-config. Neither build can see the source tree, so a header or file left out of the install
# shows up here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
# A path into the source or build tree in an installed text file would break on another machine.
if grep -rIlF -e "$root" "$prefix"; then
  echo "check_install: installed files refer to $root" >&2
  exit 1
fi
cp -r "$root/tests/consumer" "$scratch/consumer"

cmake -S "$scratch/consumer" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/consumer"

pc_dir=$(dirname "$(find "$prefix" -name math_lib.pc)")
# shellcheck disable=SC2046,SC2086  # pkg-config and CXXFLAGS give separate words
"${CXX:-c++}" ${CXXFLAGS:-} -std=c++20 -o "$scratch/consumer-pc" "$scratch/consumer/main.cpp" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs math_lib)
"$scratch/consumer-pc"
