#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked, all side by side, each from its corpus in
# tests/fuzz/corpus/<target>/ (builds build-sanitize/ first, as tools/sanitize.sh does).
#
#   tools/fuzz.sh SECONDS [TARGET...]     targets: art_manifest art_index store_records save_file play_script
#
# New inputs go to build-sanitize/fuzz/<target>/, crashing ones to
# build-sanitize/fuzz/crash-<target>-<hash>, and each target's output to build-sanitize/fuzz/<target>.log.
set -euo pipefail

TD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
seconds="$1"
shift
targets=("$@")
((${#targets[@]})) || targets=(art_manifest art_index store_records save_file play_script)

"$TD_ROOT/tools/sanitize.sh" --build-only
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
out="$TD_ROOT/build-sanitize/fuzz"
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$out/$t"
    "$TD_ROOT/build-sanitize/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/crash-$t-" "$out/$t" "$TD_ROOT/tests/fuzz/corpus/$t" >"$out/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "${targets[$i]}: no crash in ${seconds} s"
    else
        echo "${targets[$i]}: CRASHED, see $out/${targets[$i]}.log and $out/crash-${targets[$i]}-*"
        status=1
    fi
done
exit $status
