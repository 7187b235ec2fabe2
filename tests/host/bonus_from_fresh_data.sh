#!/bin/sh
# --bonus from a fresh data folder: the new player's tutorial is left, so the stage map's bonus
# button takes the touch, and both bonus stages are played to their results.
# Usage: bonus_from_fresh_data.sh HOST_PROGRAM
set -eu
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$1" --data "$data" --seed 7 --bonus >"$data/out.txt" 2>&1 || { tail -5 "$data/out.txt"; exit 1; }
grep -q "^the new player's tutorial left in the saved progress$" "$data/out.txt"
played="$(grep -c '^battle mode=bonus stage=[12] ' "$data/out.txt")"
echo "bonus battles: $played"
[ "$played" = 2 ]
