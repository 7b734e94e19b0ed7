#!/usr/bin/env bash
# Installs what a fresh machine lacks to build and test the project (Debian packages). With
# --checks, also what the checks of tools/test.sh need beyond the build; with --python, what the
# Python module needs.
set -euo pipefail
need=()
# Qualified by the machine's own architecture: with the arm64 packages beside them, a bare name is
# ambiguous to dpkg and would read as missing.
installed() { dpkg -s "$1:$(dpkg --print-architecture)" >/dev/null 2>&1 || dpkg -s "$1:all" >/dev/null 2>&1; }
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v pkg-config >/dev/null || need+=(pkg-config)
installed libgmp-dev || need+=(libgmp-dev)
installed libgtest-dev || need+=(libgtest-dev)
installed libfast-float-dev || need+=(libfast-float-dev)
installed libdragonbox-dev || need+=(libdragonbox-dev)
# calc's line editing and history at a terminal; libbsd for the history's encoding, as libedit's.
installed libedit-dev || need+=(libedit-dev)
installed libbsd-dev || need+=(libbsd-dev)
if [ "${1:-}" = --checks ]; then
  # The files of the checkout, which the format check and the maintainer's packaging list with git.
  command -v git >/dev/null || need+=(git)
  # The format, the manual page, the Debian packages' dependencies and their check, a
  # maintainer's own packaging of the tree, and the shared library's ABI against its baseline.
  command -v clang-format-14 >/dev/null || need+=(clang-format-14)
  command -v groff >/dev/null || need+=(groff-base)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  command -v lintian >/dev/null || need+=(lintian)
  command -v dh >/dev/null || need+=(debhelper)
  # {fmt}, for the programs built against the installed library, which use its formatters.
  installed libfmt-dev || need+=(libfmt-dev)
  command -v abidiff >/dev/null || need+=(abigail-tools)
  # A compiler cache for tools/test.sh's builds, the cross ones too.
  command -v ccache >/dev/null || need+=(ccache)
fi
# The Python module (--python, and for the checks): pybind11 and Python's headers; the checks run
# its suite too (pytest, Hypothesis) and package it with dh-python.
if [ "${1:-}" = --python ] || [ "${1:-}" = --checks ]; then
  installed pybind11-dev || need+=(pybind11-dev)
  installed python3-dev || need+=(python3-dev)
fi
if [ "${1:-}" = --checks ]; then
  installed python3-pytest || need+=(python3-pytest)
  installed python3-hypothesis || need+=(python3-hypothesis)
  command -v dh_python3 >/dev/null || need+=(dh-python)
  # The stub's check (mypy's stubtest); pip install . in a virtual environment, offline, on
  # Debian's setuptools and wheel; numpy, whose integers and floats the module takes, so that the
  # suite's tests of them run rather than skip; gmpy2, beside which benchmarks/python_calls.py
  # times the module.
  installed python3-mypy || need+=(python3-mypy)
  installed python3-venv || need+=(python3-venv)
  installed python3-pip || need+=(python3-pip)
  installed python3-setuptools || need+=(python3-setuptools)
  installed python3-wheel || need+=(python3-wheel)
  installed python3-numpy || need+=(python3-numpy)
  installed python3-gmpy2 || need+=(python3-gmpy2)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
