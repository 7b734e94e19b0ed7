#!/usr/bin/env bash
# Builds and runs tests/consumer against the library installed under PREFIX: once through
# find_package, once through pkg-config. Neither build can see the source tree, so a header or file
# left out of the installation shows up here. CXX and CXXFLAGS reach both builds.
# Usage: tools/check_consumer.sh PREFIX
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/tests/consumer" "$scratch/consumer"

cmake -S "$scratch/consumer" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/consumer"

pc_dir=$(dirname "$(find "$prefix" -name math_lib.pc)")
# shellcheck disable=SC2046,SC2086  # pkg-config and CXXFLAGS give separate words
# The library's folder as the program's run path: a shared library under PREFIX is found there.
"${CXX:-c++}" ${CXXFLAGS:-} -std=c++20 -o "$scratch/consumer-pc" "$scratch/consumer/main.cpp" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs math_lib fmt) \
  -Wl,-rpath,"$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=libdir math_lib)"
"$scratch/consumer-pc"
