#!/bin/sh
# The host and a settings store it cannot use. "folder": a folder in place of the store file
# makes the host say so and exit non-zero. "readonly": a data folder that cannot be written is
# refused with a message and a non-zero exit.
# Usage: store_faults.sh HOST_PROGRAM folder|readonly
set -u
data="$(mktemp -d)"
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
case "$2" in
folder)
    mkdir "$data/UserDefault.sqlite"
    out="$("$1" --data "$data" --seed 1 --seconds 1 2>&1)"
    rc=$?
    echo "$out" | tail -3
    [ "$rc" -ne 0 ] && echo "$out" | grep -q "is a folder, not a settings file" &&
        echo "$out" | grep -q "settings store .* cannot be opened"
    ;;
readonly)
    "$1" --data "$data" --seed 1 --seconds 1 >/dev/null 2>&1 || exit 1
    chmod 0444 "$data"/UserDefault.sqlite* && chmod 0555 "$data" || exit 1
    # root writes anywhere: the read-only run is an unprivileged user's.
    run=""
    [ "$(id -u)" = 0 ] && run="setpriv --reuid=65534 --regid=65534 --clear-groups"
    # A data folder that cannot be written is refused before anything runs.
    out="$($run "$1" --data "$data" --seed 1 --seconds 6 --result won 2>&1)"
    rc=$?
    echo "$out" | tail -2
    [ "$rc" -ne 0 ] && echo "$out" | grep -q "cannot be written"
    ;;
*) exit 2 ;;
esac
