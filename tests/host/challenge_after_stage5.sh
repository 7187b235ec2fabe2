#!/bin/sh
# Tier 0 of the challenge once stage 5 is cleared: through the hub's task list, the tier select
# and the lobby into the run, to its result, and back to the lobby by the result's return button,
# with every asset the run asks for found.
# Usage: challenge_after_stage5.sh HOST_PROGRAM
set -eu
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$1" --data "$data" --seed 7 --stage 5 >"$data/stage.txt" 2>&1 || { tail -5 "$data/stage.txt"; exit 1; }
"$1" --data "$data" --seed 7 --challenge 0 >"$data/out.txt" 2>&1 || { tail -5 "$data/out.txt"; exit 1; }
grep -q '^battle mode=challenge stage=0 try=1 outcome=won ' "$data/out.txt" || { tail -5 "$data/out.txt"; exit 1; }
tail -1 "$data/out.txt"
tail -1 "$data/out.txt" | grep -q ' scene=ChallengeLayer missing=0$'
