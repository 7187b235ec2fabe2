#!/bin/sh
# A battle that opens its treasure stage gets two lines, the battle's and the treasure stage's;
# each counts its own time, so together they never exceed the run's game seconds.
# Usage: treasure_time_apart.sh HOST_PROGRAM STAGE
set -eu
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$1" --data "$data" --seed 7 --stage "$2" >"$data/out.txt" 2>/dev/null
grep "^battle " "$data/out.txt"
grep -q "^battle mode=treasure " "$data/out.txt" || { echo "no treasure stage line"; exit 1; }
lines="$(sed -n 's/^battle .* game_s=\([0-9.]*\) .*/\1/p' "$data/out.txt" | awk '{ s += $1 } END { print s }')"
run="$(sed -n 's/^frames=.* game_seconds=\([0-9.]*\) .*/\1/p' "$data/out.txt")"
echo "battle lines: ${lines} s, whole run: ${run} s"
awk -v a="$lines" -v b="$run" 'BEGIN { exit !(a > 0 && a <= b) }'
