#!/usr/bin/env bash
# The whole benchmark: makes the inputs (seeded), builds release binaries, times stddev against
# datamash, mawk and a bare parse loop, then whole runs across sizes from 10 to ten million numbers
# against datamash, mawk and /bin/true, their peak memory up to 1 GB of input, counts instructions
# per number under callgrind, and runs the microbenchmarks of the tool and of the library beside
# its anchors.
# Usage: [ROUNDS=7] benchmarks/run.sh [count, default 10000000]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000000}
data=${BENCH_DATA:-/tmp/stddev-bench}
tools/setup.sh
missing=()
command -v datamash >/dev/null || missing+=(datamash)
command -v mawk >/dev/null || missing+=(mawk)
command -v valgrind >/dev/null || missing+=(valgrind)
[ -x /usr/bin/time ] || missing+=(time)
dpkg -s libbenchmark-dev >/dev/null 2>&1 || missing+=(libbenchmark-dev)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

mkdir -p "$data"
for n in "$count" 1000000; do
  [ -f "$data/mixed-$n.txt" ] || python3 benchmarks/make_inputs.py "$data" "$n"
done

cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
stddev=build/bench/profiling/stddev
bare=build/bench/benchmarks/bare_loop

echo "## Wall time, medians of alternating runs"
python3 benchmarks/compare.py --rounds "${ROUNDS:-7}" --stddev "$stddev" --bare "$bare" \
  "$data/doubles-$count.txt" "$data/decimals-$count.txt" "$data/integers-$count.txt" "$data/mixed-$count.txt"

echo
echo "## Across sizes, start-up included: whole runs, medians (benchmarks/sizes.py)"
python3 benchmarks/sizes.py --stddev "$stddev" --data "$data"

echo
echo "## Peak memory across sizes, and at 1 GB (benchmarks/memory.py)"
python3 benchmarks/memory.py --stddev "$stddev" --data "$data"

echo
echo "## Instructions per number (callgrind, one million numbers)"
echo "| input | stddev | bare loop |"
echo "|---|---|---|"
for shape in doubles decimals integers mixed; do
  row="| $shape |"
  for program in "$stddev" "$bare"; do
    total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <"$data/$shape-1000000.txt" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    row="$row $((total / 1000000)) |"
  done
  echo "$row"
done

echo
echo "## Microbenchmarks"
build/bench/benchmarks/micro_benchmarks --benchmark_min_time=0.2

echo
echo "## The library beside its anchors (CPU time; compare each library row with its anchor)"
build/bench/benchmarks/library_benchmarks --benchmark_min_time=0.2
