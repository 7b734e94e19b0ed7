#!/usr/bin/env bash
# pip install . as a Python user runs it, offline: a fresh virtual environment (on the system's
# interpreter, whose setuptools, wheel, pybind11, pytest, Hypothesis and mypy it sees) builds and
# installs the module from pyproject.toml; then the suite and the stub's check run on the
# installed module, from outside the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; rm -rf "$root/build/pip"' EXIT
/usr/bin/python3 -m venv --system-site-packages "$scratch/env"
"$scratch/env/bin/pip" install -q --no-build-isolation --no-index "$root"
cd "$scratch"
# The installed module, not a build tree's.
module=$("$scratch/env/bin/python" -c 'import math_lib; print(math_lib.__file__)')
case "$module" in
  "$scratch"/env/lib/python3*/site-packages/math_lib.*.so) ;;
  *) echo "check_pip_install: math_lib imported from $module" >&2; exit 1 ;;
esac
[ "$("$scratch/env/bin/python" -c 'import math_lib; print(math_lib.__version__)')" = \
  "$(sed -n 's/^project(math_lib VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ]
PYTHONDONTWRITEBYTECODE=1 HYPOTHESIS_PROFILE=ci "$scratch/env/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests"
# The stub package installed beside the module is the one mypy finds.
"$scratch/env/bin/python" -m mypy.stubtest --allowlist "$root/python/stubtest_allowlist.txt" \
  --mypy-config-file "$root/python/stubtest.ini" math_lib
