#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest.
# SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${SANITIZE:-0}" = "1" ]; then
  build="$here/build-asan"
  BUILD_TYPE=Debug "$here/tools/setup.sh" "$build" -DSHMUP_SANITIZE=ON
else
  build="$here/build"
  "$here/tools/setup.sh" "$build"
fi
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
