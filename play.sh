#!/usr/bin/env bash
# Sets up, builds and runs the headless host; arguments go to the host (see README).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/build"
"$here/tools/setup.sh" "$build"
cmake --build "$build" --target shmup -j"$(nproc)"
exec "$build/host/shmup" --assets "$here/assets" "$@"
