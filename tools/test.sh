#!/usr/bin/env bash
# Builds and runs the whole test suite: the format check; the README's first command as written;
# a build with warnings as errors, its
# tests and the installed package with programs built against it; the Python module as pip
# installs it; the shared library as a
# distribution builds it, its exported symbols, its ABI against the committed baseline, its Debian
# packages (cpack's and a debhelper build's) with programs built against them, cpack's installed
# with apt as docs/packaging.md installs them and removed again; a project that
# takes the library in with add_subdirectory; the tool built on POSIX calls alone and its
# end-to-end tests; the suite under AddressSanitizer and UndefinedBehaviorSanitizer; the
# concurrency test under ThreadSanitizer. Then the checks that the bits of every result do not
# depend on the build: GCC with -O3 -march=native (fused multiply-add available), a cross-build
# for arm64 whose tests run under qemu-aarch64, one for 32-bit x86 under qemu-i386, and one for
# big-endian s390x under qemu-s390x.
#
# The builds are independent of one another and run side by side, as jobs of one make, which
# hands out the machine's cores (nproc) to the compilers of all of them at once; each writes its
# output to build/ci/JOB.log. On a failure the run goes on with the other jobs, and ends with the
# tail of each failed job's log and a non-zero status. Only the packages' install with apt, which
# puts them in /usr where a build could find them, runs alone, after the others. With ccache
# installed (tools/setup.sh --checks installs it) every compiler runs through it, the cross ones
# too, with its cache outside the tree (ccache's own default, ~/.cache/ccache).
# Usage: tools/test.sh          (tools/test.sh --job JOB runs one job, as the run's make does)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$PWD/build/ci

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
# Builds a preset: without -j, so that its make takes its share of the run's cores from the make
# that runs the jobs.
build() { cmake --build --preset "$1"; }
# Runs a preset's tests, as many at once as there are cores, whatever the other jobs run: a limit by
# the load average (--test-load) idles ctest between short tests and counts what else the machine
# runs.
run_tests() { ctest --preset "$1" -j"$jobs"; }

# The Python module is built too, and its suite (pytest, Hypothesis) runs among the tests; the
# package preset packages it, and check_packages runs the suite on the package.
# Debian's interpreter, which has Debian's pytest and Hypothesis, whatever python3 is on PATH.
python=(-DMATH_LIB_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3)

job_dev() {
  configure --preset dev "${python[@]}"
  # grep without -q: one that stops at the first match cuts the writer off, and pipefail fails the run.
  ctest --preset dev -N | grep 'Python.suite' >/dev/null
  build dev
  run_tests dev
  tools/check_install.sh build/dev
}

# The Python module as pip install . builds it, in a fresh virtual environment, and the suite on it.
job_pip() { tools/check_pip_install.sh; }

# As a distribution builds it: the shared library with the symbols of its list and the ABI of its
# baseline, and the packages that cpack makes of it, silent under lintian --pedantic. Their install
# with apt comes after every job (below).
job_package() {
  configure --preset package
  build package
  tools/check_symbols.sh build/package
  tools/check_abi.sh build/package
  tools/check_install.sh build/package
  tools/check_packages.sh build/package
}

# A maintainer's own debhelper packaging of the tree, silent under lintian --pedantic too.
job_debhelper() { tools/check_debhelper.sh; }

# A project with targets of its own named calc and stddev takes the library in beside them.
job_subproject() {
  configure -S tests/consumer_subproject -B build/subproject -DCMAKE_BUILD_TYPE=Release -DMATH_LIB_WERROR=ON
  if cmake --build build/subproject --target help | grep '_test$' >/dev/null; then
    echo "test.sh: math_lib as a subproject builds its tests" >&2
    exit 1
  fi
  cmake --build build/subproject
  build/subproject/consumer
}

# The tool on POSIX calls alone: what only Linux offers left out, its end-to-end tests still pass.
job_posix() {
  configure --preset posix
  build posix
  run_tests posix
}

# The Python suite as well, the interpreter loading the sanitizers' runtimes first.
job_sanitize() {
  configure --preset sanitize "${python[@]}"
  build sanitize
  run_tests sanitize
}

# Only the library and its concurrency test: nothing else runs more than one thread.
job_tsan() {
  configure --preset tsan
  build tsan
  ctest --preset tsan
}

# The caller's flags must not reach the bits: GCC contracts a * b + c into one fused rounding
# wherever the processor has FMA, which -march=native offers here.
job_native() {
  configure --preset native
  build native
  run_tests native
  # A program built with those flags against the installed library gets the same bits too.
  cmake --install build/native --prefix "$PWD/build/native/prefix" >/dev/null
  CXX=g++ CXXFLAGS="-O3 -march=native" tools/check_consumer.sh "$PWD/build/native/prefix"
}

# arm64 contracts at every optimisation level. The concurrency test takes over 20 minutes under
# the emulator; the native and ThreadSanitizer runs cover it.
# 32-bit x86: long, size_t and GMP's limbs of 32 bits and no 128-bit integers, doubles in SSE2 as
# everywhere else. The same tests, the same bits.
# s390x: big-endian, so any result whose bits hang on the order of the bytes in a word shows here.
# Every test and fuzz replay, the concurrency test too: qemu runs s390x's compare-and-swap in a
# fraction of a second. Only the tests that limit the tool's address space skip themselves, as
# under every emulator, which needs more address space than they leave.
job_cross() {
  configure --preset "$1"
  build "$1"
  run_tests "$1"
}
job_arm64() { job_cross arm64; }
job_i386() { job_cross i386; }
job_s390x() { job_cross s390x; }

# The commands the README and examples/README.md give, as they stand there: set-up, the release
# build and stddev on the sample; calc built beside it and given a line.
first_block() { awk '/^```sh$/ { inside = 1; next } /^```$/ && inside { exit } inside' "$1"; }
job_readme() {
  [ "$(bash -c "$(first_block README.md)" | tail -n 1)" = 2.138089935299395 ]
  [ "$(printf '2^64\n' | bash -c "$(first_block examples/README.md)" | tail -n 1)" = 18446744073709551616 ]
}

# The same packages installed into /usr with apt by docs/packaging.md's lines, run from there and
# removed again, so that no later build here finds them: alone, after every other job, with no
# build beside it that could find them.
job_apt_install() { tools/check_apt_install.sh; }

# One job, its output in its log, its status and time beside it.
if [ "${1:-}" = --job ]; then
  job=$2
  start=$SECONDS
  status=0
  # In the background, so that its first failed command ends it: under || it would go on.
  "job_$job" >"$logs/$job.log" 2>&1 </dev/null &
  wait $! || status=$?
  echo "$status $((SECONDS - start))" >"$logs/$job.status"
  if [ "$status" = 0 ]; then
    echo "test.sh: $job passed ($((SECONDS - start)) s)"
  else
    echo "test.sh: $job FAILED ($((SECONDS - start)) s, status $status; its log: $logs/$job.log)"
  fi
  exit "$status"
fi

tools/setup.sh --checks
# The cross builds' compilers and libraries, with apt, before any build runs.
tools/setup_arm64.sh
tools/setup_i386.sh
tools/setup_s390x.sh
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  # Named, so that a build that sets HOME elsewhere (debhelper's) shares it.
  CCACHE_DIR=${CCACHE_DIR:-$(ccache --get-config cache_dir)}
  export CCACHE_DIR
fi

git ls-files '*.cpp' '*.hpp' | xargs clang-format-14 --dry-run --Werror
manual_warnings=$(for page in profiling/stddev.1 examples/math-lib-calc.1; do groff -man -ww -z "$page" 2>&1; done)
if [ -n "$manual_warnings" ]; then
  echo "$manual_warnings" >&2
  exit 1
fi

all_jobs=(i386 s390x arm64 sanitize dev package native debhelper pip tsan posix subproject readme)
native_fma=no
case "$(uname -m)" in
  x86_64) grep -qw fma /proc/cpuinfo && native_fma=yes ;;
  aarch64) native_fma=yes ;;
esac
if [ "$native_fma" = no ]; then
  echo "test.sh: this processor has no FMA, so the -O3 -march=native build would show nothing: skipped"
  all_jobs=("${all_jobs[@]/native/}")
fi
read -ra all_jobs <<<"${all_jobs[*]}"
rm -rf "$logs"
mkdir -p "$logs"
echo "test.sh: ${#all_jobs[@]} jobs on $jobs cores: ${all_jobs[*]} (logs in $logs)"
# make runs them: the first as many at once as it has cores, and every make below it (cmake
# --build) takes its compilers' slots from the same pool. -k: a failed job stops no other.
{
  echo ".PHONY: all ${all_jobs[*]}"
  echo "all: ${all_jobs[*]}"
  for job in "${all_jobs[@]}"; do printf '%s:\n\t+@tools/test.sh --job %s\n' "$job" "$job"; done
} >"$logs/jobs.mk"
make -k -s -j"$jobs" -f "$logs/jobs.mk" all || true

if [ -f "$logs/package.status" ] && [ "$(cut -d' ' -f1 "$logs/package.status")" = 0 ]; then
  tools/test.sh --job apt_install || true
fi

failed=()
for job in "${all_jobs[@]}" apt_install; do
  if [ ! -f "$logs/$job.status" ] || [ "$(cut -d' ' -f1 "$logs/$job.status")" != 0 ]; then failed+=("$job"); fi
done
for job in "${failed[@]}"; do
  if [ -f "$logs/$job.log" ]; then
    echo "==== test.sh: $job failed; the end of $logs/$job.log:" >&2
    tail -n 60 "$logs/$job.log" >&2
  else
    echo "==== test.sh: $job did not run (the package job failed)" >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "test.sh: every job passed: ${all_jobs[*]} apt_install"
