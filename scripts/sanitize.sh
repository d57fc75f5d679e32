#!/usr/bin/env bash
# Sets up, builds the sanitizer tree (address and undefined behaviour) into build-asan/ and runs every test
# under it: undefined behaviour stops the program, leaks outside our code are suppressed by tests/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
QM_BUILD_DIR=${QM_BUILD_DIR:-build-asan} bash scripts/build.sh -DQM_SANITIZE=address,undefined
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
# The leak check walks the thread-local blocks of dlopen'd libraries it tracked; the GL driver's go stale
# by exit and crash that walk. Our own thread-locals are static and still scanned.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
# The stage fuzzer plays more rounds here than in the test command (a longer run: README, stage fuzzer).
export QM_STAGE_FUZZ_ROUNDS=${QM_STAGE_FUZZ_ROUNDS:-3000}
ctest --test-dir "${QM_BUILD_DIR:-build-asan}" -j"$(nproc)" --output-on-failure --timeout 900 "$@"
