#!/bin/bash
# Checks every level of the build list that has a replay in replays/ (replays/<scene>.json):
# plays the replay headless with a fresh save and expects "result: win", then measures the
# level with the solver (stickfall_levelcheck, beside the game binary): its win fraction over
# a fixed sample of plans, and a winning plan that survives moving any press by 3 frames.
# Levels without a replay are listed as unchecked. Exit status 0 when every checked level is
# won both ways.
#
#   tools/levelcheck/check-levels.sh [--quick] [--plot FILE.png] [--markdown FILE.md]
#                                    [path/to/stickfall]          (default: build/stickfall)
#
# --quick samples 60 plans a level (CTest uses it); without it, 200: the README's table.
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
solver_flags=()
binary=""
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) solver_flags+=(--quick) ;;
        --plot|--markdown) solver_flags+=("$1" "$2"); shift ;;
        *) binary="$1" ;;
    esac
    shift
done
binary="${binary:-$here/build/stickfall}"
solver="$(dirname "$binary")/stickfall_levelcheck"
for program in "$binary" "$solver"; do
    if [ ! -x "$program" ]; then
        echo "check-levels: no program at $program (build first: tools/dev.sh build)" >&2
        exit 2
    fi
done
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
failed=0 checked=() unchecked=()
while read -r scene; do
    case "$scene" in Parkour_*|Killer_*) ;; *) continue ;; esac
    replay="$here/replays/$scene.json"
    if [ ! -f "$replay" ]; then
        unchecked+=("$scene")
        continue
    fi
    checked+=("$scene")
    result="$("$binary" --headless --data-dir "$saves/$scene" --assets-dir "$here/assets" \
        --scene "$scene" --replay "$replay" 2>/dev/null | tail -n 1)"
    if [ "$result" = "result: win" ]; then
        echo "replay won      $scene"
    else
        echo "replay NOT WON  $scene (${result:-no result line})"
        failed=$((failed + 1))
    fi
done < <("$binary" --assets-dir "$here/assets" --list-scenes)
echo "${#checked[@]} replays played, $failed not won"

solved=0
if [ "${#checked[@]}" -gt 0 ]; then
    "$solver" --assets-dir "$here/assets" --replays "$here/replays" "${solver_flags[@]}" "${checked[@]}"
    solved=$?
fi
echo "${#unchecked[@]} levels without a replay, unchecked${unchecked[*]:+: ${unchecked[*]}}"
[ "$failed" -eq 0 ] && [ "$solved" -eq 0 ]
