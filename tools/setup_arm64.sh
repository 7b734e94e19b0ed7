#!/usr/bin/env bash
# Installs what the arm64 cross-build needs beside the native tools (Debian multiarch): the cross
# compiler, qemu-aarch64 to run its programs, and the arm64 GMP, GoogleTest and Dragonbox.
set -euo pipefail
packages=(g++-aarch64-linux-gnu qemu-user libgmp-dev:arm64 libgtest-dev:arm64 libdragonbox-dev:arm64)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  dpkg --add-architecture arm64
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
