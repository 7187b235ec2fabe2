#!/bin/sh
# The host plays stage 1 from a copy of the sample data in which a wave row takes along
# 2147483647 rows and every kill drops 2147483647 gems: the game caps both, the stage is won and
# the host exits 0. Usage: huge_table_counts.sh HOST_PROGRAM ASSETS_DIR
set -eu
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$2" "$work/assets"
waves="$work/assets/configs/level/EnemyData_level_1.json"
drops="$work/assets/configs/level/Level_drop.json"
# Wave file: the second row becomes a multi row with the largest count.
awk -F', ' -v OFS=', ' 'NR == 4 { $2 = 1; $3 = 2147483647 } 1' "$waves" >"$work/t" && mv "$work/t" "$waves"
# Drop table: every count cell (the second of each pair) becomes the largest count.
awk -F', ' -v OFS=', ' 'NR > 2 && NF == 14 { for (i = 2; i <= 12; i += 2) $i = 2147483647; sub(/^[0-9]+/, "2147483647", $14) } 1' \
    "$drops" >"$work/t" && mv "$work/t" "$drops"
grep -q '^\[[0-9]*, 1, 2147483647,' "$waves"
grep -q '2147483647\]' "$drops"
out="$("$1" --assets "$work/assets" --data "$work/data" --stage 1 --seconds 300 --seed 1 2>/dev/null)"
echo "$out" | tail -2
echo "$out" | grep -q '^battle mode=campaign stage=1 try=1 outcome=won '
