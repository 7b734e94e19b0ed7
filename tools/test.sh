#!/usr/bin/env bash
# Builds and runs the whole test suite: once as shipped, with a program built against the installed
# package, and once under AddressSanitizer and UndefinedBehaviorSanitizer; then the library's
# concurrency test under ThreadSanitizer. Then the checks that the bits of every result do not
# depend on the build: GCC with -O3 -march=native (fused multiply-add available), and a cross-build
# for arm64 whose tests run under qemu-aarch64.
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

# The caller's flags must not reach the bits: GCC contracts a * b + c into one fused rounding
# wherever the processor has FMA, which -march=native offers here.
native_fma=no
case "$(uname -m)" in
  x86_64) grep -qw fma /proc/cpuinfo && native_fma=yes ;;
  aarch64) native_fma=yes ;;
esac
if [ "$native_fma" = yes ]; then
  CXX=g++ cmake -S . -B build-native -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-O3 -march=native" >/dev/null
  cmake --build build-native -j"$jobs"
  ctest --test-dir build-native --output-on-failure -j"$jobs" -E '^Concurrency\.'
  CXX=g++ CXXFLAGS="-O3 -march=native" tools/check_install.sh build-native
else
  echo "test.sh: this processor has no FMA, so the -O3 -march=native build would show nothing: skipped"
fi

# arm64 contracts at every optimisation level. The concurrency test takes over 20 minutes under
# the emulator; the native and ThreadSanitizer runs cover it.
tools/setup_arm64.sh
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-arm64 -j"$jobs"
ctest --test-dir build-arm64 --output-on-failure -j"$jobs" -E '^Concurrency\.'
