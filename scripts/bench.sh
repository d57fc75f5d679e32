#!/usr/bin/env bash
# Builds qm_bench (RelWithDebInfo, into build/ or $QM_BUILD_DIR) and runs it: medians and spreads of three
# repetitions. Extra arguments go to qm_bench, e.g. --benchmark_filter=MD5; QM_JOBS limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${QM_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BENCH=ON >/dev/null
cmake --build "$dir" -j"${QM_JOBS:-$(nproc)}" --target qm_bench
# The library's own header line says how the library was built, not how qm_bench was.
echo "bench: Debian's benchmark library reports itself as a debug build (\"Library was built as DEBUG\");"
echo "bench: that is the library's own build; qm_bench and the code it measures are built RelWithDebInfo (-O2)."
"$dir/bench/qm_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
