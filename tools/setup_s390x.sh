#!/usr/bin/env bash
# Installs what the s390x cross-build needs beside the native tools: the cross compiler with its
# own C library (/usr/s390x-linux-gnu), qemu-s390x to run its programs, and the s390x GMP,
# GoogleTest, Dragonbox and fast_float. Debian multiarch installs those only where the s390x C
# library on offer has the version of the machine's own, which is not so everywhere (on this
# project's machines it is one security update behind); elsewhere their packages are downloaded
# and unpacked into a sysroot under build/ (cmake/s390x-linux-gnu.cmake takes either).
set -euo pipefail
cd "$(dirname "$0")/.."
sysroot=$PWD/build/s390x-sysroot
libraries=(libgmp10 libgmpxx4ldbl libgmp-dev libgtest-dev libdragonbox-dev)

# Other sessions may hold apt's or dpkg's lock for a while: wait for it rather than fail.
apt_get() {
  local try
  for try in $(seq 30); do
    if apt-get -o DPkg::Lock::Timeout=60 "$@"; then return 0; fi
    echo "setup_s390x.sh: apt-get $1 failed (a lock held?), try $try of 30" >&2
    sleep 10
  done
  return 1
}
installed() { dpkg -s "$1" >/dev/null 2>&1; }

host=()
installed g++-s390x-linux-gnu || host+=(g++-s390x-linux-gnu)
installed qemu-user || host+=(qemu-user)
if [ ${#host[@]} -gt 0 ]; then
  echo "installing: ${host[*]}"
  apt_get update -qq
  DEBIAN_FRONTEND=noninteractive apt_get install -y -qq "${host[@]}" >/dev/null
fi

multiarch=yes
for p in "${libraries[@]}"; do installed "$p:s390x" || multiarch=no; done
# The sysroot is complete once every package is unpacked; the list is written last.
if [ "$multiarch" = yes ] || [ -f "$sysroot/packages" ]; then exit 0; fi

added=no
if ! dpkg --print-foreign-architectures | grep -qx s390x; then
  dpkg --add-architecture s390x
  added=yes
fi
# Whatever happens below, the machine is left with the architectures it had.
restore() { if [ "$added" = yes ]; then dpkg --remove-architecture s390x; fi; }
trap restore EXIT
apt_get update -qq
s390x_names=("${libraries[@]/%/:s390x}")
# fast_float is header-only and installs for one architecture at a time (Multi-Arch: foreign): the
# machine's own serves a multiarch build, and a sysroot gets its own copy.
if apt-get install -s "${s390x_names[@]}" >/dev/null 2>&1; then
  echo "installing: ${s390x_names[*]}"
  DEBIAN_FRONTEND=noninteractive apt_get install -y -qq "${s390x_names[@]}" >/dev/null
  added=no  # the installed packages need the architecture
  exit 0
fi

echo "setup_s390x.sh: the s390x libraries do not install beside this machine's C library; unpacking them into $sysroot"
rm -rf "$sysroot"
mkdir -p "$sysroot/debs"
# apt downloads as its own unprivileged user where it can write.
if id _apt >/dev/null 2>&1; then chown _apt "$sysroot/debs"; fi
(cd "$sysroot/debs" && apt_get download -qq "${s390x_names[@]}" libfast-float-dev:s390x)
for deb in "$sysroot"/debs/*.deb; do dpkg -x "$deb" "$sysroot"; done
# shellcheck disable=SC2016 # dpkg-deb's fields, not the shell's
dpkg-deb -W --showformat='${Package}:${Architecture} ${Version}\n' "$sysroot"/debs/*.deb >"$sysroot/packages"
rm -rf "$sysroot/debs"
