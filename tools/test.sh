#!/usr/bin/env bash
# Builds and runs the whole test suite: the format check; a build with warnings as errors, its
# tests and the installed package with programs built against it; the shared library as a
# distribution builds it, its exported symbols, its ABI against the committed baseline, its Debian
# packages (cpack's and a debhelper build's) with programs built against them, cpack's installed
# with apt as the README installs them and removed again; a project that
# takes the library in with add_subdirectory; the tool built on POSIX calls alone and its
# end-to-end tests; the suite under AddressSanitizer and UndefinedBehaviorSanitizer; the
# concurrency test under ThreadSanitizer. Then the checks that the bits of every result do not
# depend on the build: GCC with -O3 -march=native (fused multiply-add available), a cross-build
# for arm64 whose tests run under qemu-aarch64, one for 32-bit x86 under qemu-i386, and one for
# big-endian s390x under qemu-s390x.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --checks
jobs=$(nproc)
# Configures with cmake's arguments, silent when all is well; a warning (a developer's, a
# deprecation, a variable given and not used) fails the run as an error does, with the output.
configure() {
  local output
  if ! output=$(cmake "$@" 2>&1) || grep -E '^CMake ([A-Za-z]+ )?Warning' <<<"$output" >/dev/null; then
    echo "$output" >&2
    echo "test.sh: cmake $* failed or warned (above)" >&2
    exit 1
  fi
}

git ls-files '*.cpp' '*.hpp' | xargs clang-format-14 --dry-run --Werror
manual_warnings=$(for page in profiling/stddev.1 examples/math-lib-calc.1; do groff -man -ww -z "$page" 2>&1; done)
if [ -n "$manual_warnings" ]; then
  echo "$manual_warnings" >&2
  exit 1
fi

# The Python module is built too, and its suite (pytest, Hypothesis) runs among the tests; the
# package preset packages it, and check_packages runs the suite on the package.
# Debian's interpreter, which has Debian's pytest and Hypothesis, whatever python3 is on PATH.
python=(-DMATH_LIB_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3)
configure --preset dev "${python[@]}"
# grep without -q: one that stops at the first match cuts the writer off, and pipefail fails the run.
ctest --preset dev -N | grep 'Python.suite' >/dev/null
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"
tools/check_install.sh build/dev
# The Python module as pip install . builds it, in a fresh virtual environment, and the suite on it.
tools/check_pip_install.sh
# As a distribution builds it: the shared library with the symbols of its list and the ABI of its
# baseline, the packages that cpack makes of it, and a maintainer's own debhelper packaging of the
# tree, all silent under lintian --pedantic.
configure --preset package
cmake --build --preset package -j"$jobs"
tools/check_symbols.sh build/package
tools/check_abi.sh build/package
tools/check_install.sh build/package
tools/check_packages.sh build/package
# The same packages installed into /usr with apt by the README's own lines, run from there and
# removed again, so that no later build here finds them.
tools/check_apt_install.sh
tools/check_debhelper.sh
# A project with targets of its own named calc and stddev takes the library in beside them.
configure -S tests/consumer_subproject -B build/subproject -DCMAKE_BUILD_TYPE=Release -DMATH_LIB_WERROR=ON
if cmake --build build/subproject --target help | grep '_test$' >/dev/null; then
  echo "test.sh: math_lib as a subproject builds its tests" >&2
  exit 1
fi
cmake --build build/subproject -j"$jobs"
build/subproject/consumer

# The tool on POSIX calls alone: what only Linux offers left out, its end-to-end tests still pass.
configure --preset posix
cmake --build --preset posix -j"$jobs"
ctest --preset posix -j"$jobs"

# The Python suite as well, the interpreter loading the sanitizers' runtimes first.
configure --preset sanitize "${python[@]}"
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"
# Only the library and its concurrency test: nothing else runs more than one thread.
configure --preset tsan
cmake --build --preset tsan -j"$jobs"
ctest --preset tsan

# The caller's flags must not reach the bits: GCC contracts a * b + c into one fused rounding
# wherever the processor has FMA, which -march=native offers here.
native_fma=no
case "$(uname -m)" in
  x86_64) grep -qw fma /proc/cpuinfo && native_fma=yes ;;
  aarch64) native_fma=yes ;;
esac
if [ "$native_fma" = yes ]; then
  configure --preset native
  cmake --build --preset native -j"$jobs"
  ctest --preset native -j"$jobs"
  # A program built with those flags against the installed library gets the same bits too.
  cmake --install build/native --prefix "$PWD/build/native/prefix" >/dev/null
  CXX=g++ CXXFLAGS="-O3 -march=native" tools/check_consumer.sh "$PWD/build/native/prefix"
else
  echo "test.sh: this processor has no FMA, so the -O3 -march=native build would show nothing: skipped"
fi

# arm64 contracts at every optimisation level. The concurrency test takes over 20 minutes under
# the emulator; the native and ThreadSanitizer runs cover it.
tools/setup_arm64.sh
configure --preset arm64
cmake --build --preset arm64 -j"$jobs"
ctest --preset arm64 -j"$jobs"

# 32-bit x86: long, size_t and GMP's limbs of 32 bits and no 128-bit integers, doubles in SSE2 as
# everywhere else. The same tests, the same bits.
tools/setup_i386.sh
configure --preset i386
cmake --build --preset i386 -j"$jobs"
ctest --preset i386 -j"$jobs"

# s390x: big-endian, so any result whose bits hang on the order of the bytes in a word shows here.
# Every test and fuzz replay, the concurrency test too: qemu runs s390x's compare-and-swap in a
# fraction of a second. Only the tests that limit the tool's address space skip themselves, as
# under every emulator, which needs more address space than they leave.
tools/setup_s390x.sh
configure --preset s390x
cmake --build --preset s390x -j"$jobs"
ctest --preset s390x -j"$jobs"
