#!/bin/bash
# Plays every level of the build list that has a replay in replays/ (replays/<scene>.json)
# headless with a fresh save, and checks that it ends in "result: win". Levels without a
# replay are listed as unchecked. Exit status 0 when every checked level is won.
#
#   tools/levelcheck/check-levels.sh [path/to/stickfall]     (default: build/stickfall)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
binary="${1:-$here/build/stickfall}"
if [ ! -x "$binary" ]; then
    echo "check-levels: no game binary at $binary (build first: tools/dev.sh build)" >&2
    exit 2
fi
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
failed=0 checked=0 unchecked=()
while read -r scene; do
    case "$scene" in Parkour_*|Killer_*) ;; *) continue ;; esac
    replay="$here/replays/$scene.json"
    if [ ! -f "$replay" ]; then
        unchecked+=("$scene")
        continue
    fi
    checked=$((checked + 1))
    result="$("$binary" --headless --data-dir "$saves/$scene" --assets-dir "$here/assets" \
        --scene "$scene" --replay "$replay" 2>/dev/null | tail -n 1)"
    if [ "$result" = "result: win" ]; then
        echo "won      $scene"
    else
        echo "NOT WON  $scene (${result:-no result line})"
        failed=$((failed + 1))
    fi
done < <("$binary" --assets-dir "$here/assets" --list-scenes)
echo "$checked levels played, $failed not won; ${#unchecked[@]} without a replay${unchecked[*]:+: ${unchecked[*]}}"
[ "$failed" -eq 0 ]
