#!/usr/bin/env bash
# Builds and runs the whole test suite: once as shipped, with a program built against the installed
# package, and once under AddressSanitizer and UndefinedBehaviorSanitizer; then the library's
# concurrency test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
tools/check_install.sh build
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMATH_LIB_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
# Only the library and its concurrency test: nothing else runs more than one thread.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATH_LIB_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target concurrency_test
ctest --test-dir build-tsan --output-on-failure -R '^Concurrency\.'
