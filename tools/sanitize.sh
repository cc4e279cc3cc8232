#!/usr/bin/env bash
# The sanitizer pass of ./test: builds the game, its tests and harnesses under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (clang, so the fuzz targets are built too), then
# runs the tests there. Any sanitizer report stops the program that made it and fails its test.
# Run after tools/setup.sh (the packages are installed); extra arguments go to ctest, except
# --build-only, which stops after the build.
set -euo pipefail

TD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TD_SANITIZE_BUILD="$TD_ROOT/build-sanitize"

if [[ ! -f "$TD_SANITIZE_BUILD/build.ninja" ]]; then
    CXX=clang++ cmake -S "$TD_ROOT" -B "$TD_SANITIZE_BUILD" -G Ninja -DTD_SANITIZE=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >&2
fi
ninja -C "$TD_SANITIZE_BUILD" -j"${TD_JOBS:-$(nproc)}" >&2
[[ "${1:-}" == --build-only ]] && exit 0

# Stop at the first report of either; the same settings serve a run by hand (see README).
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
ctest --test-dir "$TD_SANITIZE_BUILD" --output-on-failure -j"${TD_JOBS:-$(nproc)}" "$@"
