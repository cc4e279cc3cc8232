#!/usr/bin/env bash
# Builds the project the way ./play and ./test do (installing missing Debian packages first) and
# runs the benchmarks. Arguments go to the benchmark binary, e.g.
#   bench/run.sh --benchmark_filter=Save        bench/run.sh --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

bin="$TD_BUILD/bench/twelvedoors_bench"
if [[ ! -x "$bin" ]]; then
    echo "bench/run.sh: $bin was not built: Google Benchmark (libbenchmark-dev) was not found" >&2
    echo "when build/ was configured; run: cmake -S . -B build && ninja -C build" >&2
    exit 1
fi
# The window benchmarks need a display: without one, a virtual one (Xvfb) if it is installed.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$bin" "$@"
fi
exec "$bin" "$@"
