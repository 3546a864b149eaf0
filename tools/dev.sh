#!/usr/bin/env bash
# Set-up, build, play and test in one place. Installs the Debian packages the game needs when
# they are missing (with sudo when not root), builds into build/ (Release, warnings are
# errors, compiled through ccache) and then:
#   tools/dev.sh play [flags]   starts the game (build/stickfall)
#   tools/dev.sh test           runs every test through CTest, then again under
#                               AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz/,
#                               clang), then every fuzz target for 20 s
#   tools/dev.sh fuzz [args]    builds the libFuzzer program with clang (build-fuzz/) and
#                               runs tests/fuzz/run-fuzz.sh [args] (default: 20 s per loader)
#   tools/dev.sh build          only builds
# All three share build/ with the same settings, so switching between them rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config ccache libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          fonts-dejavu-core libglm-dev nlohmann-json3-dev libspdlog-dev libcli11-dev libgtest-dev
          libgmock-dev libbenchmark-dev xvfb xauth clang libfuzzer-14-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; then
        "${sudo[@]}" apt-get update </dev/null
        "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
    fi
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build <folder> [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSTICKFALL_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
}

# The checked build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the
# fuzzer's coverage, tests included. One build serves both the sanitizer pass of the tests
# and the fuzz targets, which saves a whole third build of the game in every test run.
configure_checked() {
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DSTICKFALL_FUZZ=ON -DSTICKFALL_TESTS=ON -DSTICKFALL_BENCH=OFF >/dev/null
}

run_tests() {  # run_tests <folder> [ctest options...]
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 "$@" </dev/null
}

command=${1:-play}
[ $# -gt 0 ] && shift
install_missing
case "$command" in
    play)
        build build
        exec build/stickfall "$@"
        ;;
    build)
        build build
        ;;
    test)
        build build
        run_tests build
        # Second pass in the checked build (sanitizers; benchmarks are left out of it).
        configure_checked
        cmake --build build-fuzz -j"$jobs"
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            run_tests build-fuzz -LE solver
        # Then every loader under the fuzzer for a bounded time; a crash fails the run and is
        # kept in tests/fuzz/regressions/ for the suites above to replay.
        tests/fuzz/run-fuzz.sh -t 20
        ;;
    fuzz)
        configure_checked
        cmake --build build-fuzz -j"$jobs" --target stickfall_fuzz
        tests/fuzz/run-fuzz.sh "$@"
        ;;
    *)
        echo "usage: tools/dev.sh [play [game flags] | test | fuzz [run-fuzz.sh flags] | build]" >&2
        exit 2
        ;;
esac
