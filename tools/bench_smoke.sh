#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly, without judging any timing: a benchmark
# that crashes or fails fails the run. Usage: tools/bench_smoke.sh [BUILD_DIR] (default build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
bench="$build/bench"
[ -d "$bench" ] || { echo "bench_smoke: no benchmarks in $bench (build first)" >&2; exit 1; }
# The settings-store benchmark refuses a tmpfs folder: it gets a folder under the build.
export SHMUP_BENCH_DATA="$build/bench-smoke-data"
mkdir -p "$SHMUP_BENCH_DATA"
count=0
for program in "$bench"/*_bench; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  if ! (cd "$bench" && timeout 120 "$program" --benchmark_min_time=0.001 >/dev/null 2>"$build/$name.smoke.log"); then
    echo "bench_smoke: $name failed (log: $build/$name.smoke.log)" >&2
    tail -20 "$build/$name.smoke.log" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "bench_smoke: no benchmark programs in $bench" >&2; exit 1; }
echo "bench_smoke: $count benchmark programs ran"
