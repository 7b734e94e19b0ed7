#!/usr/bin/env bash
# Installs the package preset's Debian packages into /usr with the README's own commands (the lines
# between the readme markers below are the README's, word for word, which readme_examples_test
# checks), runs what they hold from there: stddev and math-lib-calc on a sample, the consumer built
# against the installed development package through find_package and pkg-config with no search path
# given, and the Python module imported by /usr/bin/python3; then removes them with the README's
# command. Whatever happens, a trap purges what is left of them and of anything apt brought in with
# them, and fails unless dpkg's list of installed packages is as it was, so that no later build
# finds the installed headers or library in place of the tree's. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
packages=(stddev math-lib-calc python3-math-lib libmath-lib-dev libmath-lib0)
# The packages as a user of them finds them, with nothing of this shell pointing elsewhere.
unset LD_LIBRARY_PATH PYTHONPATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

listing() { dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | LC_ALL=C sort; }
names() { cut -d' ' -f1 | sed 's/:.*//'; }
before=$(listing)
installed_names=$(names <<<"$before")
for package in "${packages[@]}"; do
  if grep -qx "$package" <<<"$installed_names"; then
    echo "check_apt_install: $package is installed already; remove it first" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
restore() {
  local status=$? added
  added=$(LC_ALL=C comm -13 <(cut -d' ' -f1 <<<"$before") <(listing | cut -d' ' -f1))
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086  # one package a word
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added </dev/null >/dev/null || status=1
  fi
  rm -rf "$scratch"
  if [ "$(listing)" != "$before" ]; then
    echo "check_apt_install: the installed packages are not as they were:" >&2
    diff <(echo "$before") <(listing) >&2 || true
    status=1
  fi
  exit "$status"
}
trap restore EXIT
trap 'echo "check_apt_install: line $LINENO failed" >&2' ERR
trap 'exit 1' INT TERM HUP
# apt asks before it removes a package; the README's lines run as written, answered yes.
echo 'APT::Get::Assume-Yes "true";' >"$scratch/apt.conf"
export APT_CONFIG=$scratch/apt.conf DEBIAN_FRONTEND=noninteractive
# Only the packages these lines make, none left from an earlier run.
rm -f build/package/*.deb

# readme-begin: apt_install
cmake --preset package
cmake --build --preset package -j2
(cd build/package && cpack -G DEB)
apt install ./build/package/stddev_*.deb
apt install ./build/package/libmath-lib0_*.deb ./build/package/libmath-lib-dev_*.deb  # the library, for programs
apt install ./build/package/libmath-lib0_*.deb ./build/package/math-lib-calc_*.deb    # the calculator
apt install ./build/package/libmath-lib0_*.deb ./build/package/python3-math-lib_*.deb # the Python module
# readme-end

for package in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package")" = 'ii ' ]
done
[ "$(dpkg -S /usr/bin/stddev)" = 'stddev: /usr/bin/stddev' ]
[ "$(printf '2 4 4 4 5 5 7 9' | /usr/bin/stddev)" = 2.138089935299395 ]
test -f /usr/share/man/man1/stddev.1.gz && test -f /usr/share/man/man1/math-lib-calc.1.gz
# calc loads the library that libmath-lib0 installed, found through the loader's cache.
loaded=$(ldd /usr/bin/math-lib-calc | sed -n 's/.*libmath_lib\.so\.0 => \([^ ]*\) .*/\1/p')
[ "$(realpath "$loaded")" = "$(realpath "$(dpkg -L libmath-lib0 | grep '/libmath_lib\.so\.0$')")" ]
[ "$(echo '2^64' | /usr/bin/math-lib-calc)" = 18446744073709551616 ]
"$root/tools/check_consumer.sh"
[ "$(cd "$scratch" && /usr/bin/python3 -c 'import math_lib; print(math_lib.__file__)')" = \
  "$(dpkg -L python3-math-lib | grep '/math_lib\.cpython-[^/]*\.so$')" ]
[ "$(cd "$scratch" && /usr/bin/python3 -c 'import math_lib; print(math_lib.summ(2**64, 1))')" = 18446744073709551617 ]

# readme-begin: apt_remove
apt remove stddev math-lib-calc python3-math-lib libmath-lib-dev libmath-lib0
# readme-end

# The README's removal alone leaves nothing of them behind (the trap would purge it).
if names < <(listing) | grep -xF -f <(printf '%s\n' "${packages[@]}"); then
  echo "check_apt_install: apt remove left the packages above" >&2
  exit 1
fi
if ldconfig -p | grep -F libmath_lib; then
  echo "check_apt_install: the loader's cache still lists the library (above)" >&2
  exit 1
fi
echo "check_apt_install: ${packages[*]} install with apt, work from /usr and remove again"
