#!/bin/sh
# The host's main job from a fresh data folder: title, hub, stage map, loading, battle, in that
# order. Usage: walk_into_stage.sh HOST_PROGRAM STAGE
set -eu
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$1" --data "$data" --seed 7 --stage "$2" --seconds 8 >"$data/out.txt" 2>/dev/null
scenes="$(sed -n 's/^frame=[0-9]* scene=//p' "$data/out.txt" | tr '\n' ' ')"
echo "scenes: $scenes"
[ "$scenes" = "LogoLayer PlaneSelectLayer StageSelectLayer ResourceLoading MainGameLayer " ]
