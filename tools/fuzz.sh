#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs each for a short bounded time from its
# corpus in tests/fuzz/corpus/<target>/. Inputs found on the way go to build-fuzz/corpus/ and
# the tree's corpora stay as they are; a finding (a hang too) stops the run and leaves its input
# in build-fuzz/artifacts/. tools/setup.sh installs what is missing, clang included.
# Usage: tools/fuzz.sh [seconds per share (default 6)] [target ...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-6}"
shift || true

build="$here/build-fuzz"
SHMUP_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" BUILD_TYPE=RelWithDebInfo \
  "$here/tools/setup.sh" "$build" -DSHMUP_FUZZ=ON -DSHMUP_TESTS=OFF -DSHMUP_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build" -j"$(nproc)"

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for src in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# The targets that play the game run several shares of the time (one input of the battle is eight
# seconds of game). They report a frame or a call that takes more than a second themselves; the
# time-out per input (longer for the battle's eight seconds) catches what never returns.
declare -A shares=([fuzz_battle]=5 [fuzz_bridge]=3 [fuzz_settings]=2)
declare -A timeouts=([fuzz_battle]=30)

# rapidjson's own header is the one suppressed finding (tests/fuzz/ubsan.supp); any other
# stops the run.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/tests/fuzz/ubsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
  corpus="$here/tests/fuzz/corpus/${t#fuzz_}"
  found="$build/corpus/${t#fuzz_}"
  mkdir -p "$found"
  budget=$((seconds * ${shares[$t]:-1}))
  echo "== $t (${budget} s)"
  "$build/tests/fuzz/$t" -max_total_time="$budget" -timeout="${timeouts[$t]:-10}" -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$found" "$corpus" 2>"$build/$t.log" \
    || { tail -n 60 "$build/$t.log"; echo "FAILED: $t"; exit 1; }
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/$t.log" | tail -n 2
done
echo "fuzzing passed: ${#targets[@]} targets"
