#!/usr/bin/env bash
# Runs the fuzz target of every loader (or of the ones named) with the seeds of seeds.txt:
#   tests/fuzz/run-fuzz.sh [-t SECONDS | -n RUNS] [-b BUILD_DIR] [TARGET...]
# Each target runs for SECONDS (default 20) or for RUNS executions, in the libFuzzer program
# of BUILD_DIR (default build-fuzz, made by tools/dev.sh fuzz). The corpus each run grows is
# kept in BUILD_DIR/fuzz/corpus/<target> for the next run. An input that crashes or hangs a
# loader is copied to tests/fuzz/regressions/<target>/, where the normal test suite replays
# it, and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/../.."

limit=(-max_total_time=20)
build=build-fuzz
while getopts "t:n:b:" option; do
    case "$option" in
        t) limit=(-max_total_time="$OPTARG") ;;
        n) limit=(-runs="$OPTARG") ;;
        b) build=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

program="$build/stickfall_fuzz"
[ -x "$program" ] || { echo "run-fuzz: no $program (build it with tools/dev.sh fuzz)" >&2; exit 2; }

seeds_list=tests/fuzz/seeds.txt
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(grep -v '^#' "$seeds_list" | awk 'NF { print $1 }' | uniq)
fi

failed=0
for target in "${targets[@]}"; do
    work="$build/fuzz"
    seeds="$work/seeds/$target"
    corpus="$work/corpus/$target"
    crashes="$work/crashes/$target"
    log="$work/logs/$target.log"
    rm -rf "$seeds" "$crashes"
    mkdir -p "$seeds" "$corpus" "$crashes" "$(dirname "$log")"
    # "<target> <folder or file> <extension> [files left out]", as RegressionTest.cpp reads it.
    while read -r name path extension left_out; do
        [ "$name" = "$target" ] || continue
        if [ -f "$path" ]; then
            cp "$path" "$seeds/"
            continue
        fi
        for file in "$path"/*"$extension"; do
            [ -f "$file" ] || continue
            case " $left_out " in *" $(basename "$file") "*) continue ;; esac
            cp "$file" "$seeds/$(basename "$(dirname "$file")")-$(basename "$file")"
        done
    done < <(grep -v '^#' "$seeds_list")

    start=$(date +%s)
    status=0
    STICKFALL_FUZZ_TARGET="$target" "$program" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 \
        -max_len=262144 -artifact_prefix="$crashes/" -print_final_stats=1 \
        "$corpus" "$seeds" >"$log" 2>&1 </dev/null || status=$?
    seconds=$(($(date +%s) - start))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$crashes" -type f | wc -l)
    echo "fuzz $target: ${runs:-?} runs in ${seconds} s, exit $status, ${found} crash inputs"
    if [ "$found" -gt 0 ] || [ "$status" -ne 0 ]; then
        failed=1
        mkdir -p "tests/fuzz/regressions/$target"
        for input in "$crashes"/*; do
            [ -f "$input" ] && cp "$input" "tests/fuzz/regressions/$target/"
        done
        grep -m1 -A12 'ERROR:\|==ERROR\|deadly signal\|timeout' "$log" || tail -20 "$log"
    fi
done
exit $failed
