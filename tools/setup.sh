#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures a build folder.
# Usage: [SHMUP_EXTRA_PACKAGES="pkg ..."] tools/setup.sh BUILD_DIR [extra cmake args...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"; shift || true

packages=(build-essential cmake pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev libtinyxml2-dev rapidjson-dev libchipmunk-dev libcurl4-openssl-dev
          libminizip-dev zlib1g-dev libpng-dev libjpeg-dev openjdk-17-jdk-headless
          libbulletml-dev)
# Builds of other kinds name what else they need (tools/fuzz.sh: clang).
read -r -a extra <<<"${SHMUP_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
