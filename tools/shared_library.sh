# Sourced by the checks of the shared library: sets `library` to the shared library built in the
# build tree $build, and `soname` to its versioned SONAME, or ends the check ($check names it).
library=$(find "$build/math_lib" -maxdepth 1 -name 'libmath_lib.so.*.*' | head -n 1)
if [ -z "$library" ]; then
  echo "$check: no shared library in $build/math_lib" >&2
  exit 1
fi
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
case "$soname" in
  libmath_lib.so.[0-9]*) ;;
  *) echo "$check: $library has no versioned SONAME ('$soname')" >&2; exit 1 ;;
esac
