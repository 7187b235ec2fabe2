#!/usr/bin/env bash
# Sets up, builds and runs the headless host; arguments go to the host (see README). Without a
# --data option the host plays in a fresh data folder under build/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/build"
"$here/tools/setup.sh" "$build"
cmake --build "$build" --target shmup -j"$(nproc)"
data=()
if [[ " $* " != *" --data "* ]]; then
    rm -rf "$build/play-data"
    data=(--data "$build/play-data")
fi
exec "$build/host/shmup" --assets "$here/assets" "${data[@]}" "$@"
