#!/usr/bin/env bash
# Installs what a fresh machine lacks to build and test the project (Debian packages). With
# --checks, also what the checks of tools/test.sh need beyond the build.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v pkg-config >/dev/null || need+=(pkg-config)
dpkg -s libgmp-dev >/dev/null 2>&1 || need+=(libgmp-dev)
dpkg -s libgtest-dev >/dev/null 2>&1 || need+=(libgtest-dev)
if [ "${1:-}" = --checks ]; then
  # The format, the manual page, the Debian packages' dependencies.
  command -v clang-format-14 >/dev/null || need+=(clang-format-14)
  command -v groff >/dev/null || need+=(groff-base)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
