#!/usr/bin/env bash
# Installs what the i386 cross-build needs beside the native tools (Debian multiarch): the cross
# compiler, qemu-i386 to run its programs (a kernel may be built or booted without 32-bit
# support, as on this project's machines), and the i386 GMP, GoogleTest and Dragonbox.
set -euo pipefail
packages=(g++-i686-linux-gnu qemu-user libgmp-dev:i386 libgtest-dev:i386 libdragonbox-dev:i386)
# A package built for every architecture at once (Architecture: all) is installed as name:all,
# not name:i386, and would otherwise read as missing on every run.
installed() { dpkg -s "$1" >/dev/null 2>&1 || dpkg -s "${1%:*}:all" >/dev/null 2>&1; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
