#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzz targets briefly on their corpora, then the suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
# The processor time of the whole run (this shell's, then its children's: user and system) at its end.
trap times EXIT
bash scripts/setup.sh

bash scripts/build.sh
build=${QM_BUILD_DIR:-build}

if command -v clang++ >/dev/null && ls fuzz/*Fuzz.cpp >/dev/null 2>&1; then
  # The game sources the fuzz targets only link come from the main build's archive, already compiled.
  plain_from=()
  command -v ld.lld >/dev/null && plain_from=(-DQM_FUZZ_PLAIN_FROM="$(cd "$build" && pwd)")
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQM_FUZZ=ON -DQM_TESTS=OFF -DQM_BENCH=OFF "${plain_from[@]}" >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target qm_fuzz
  bash scripts/fuzz.sh build-fuzz "${QM_FUZZ_SECONDS:-5}"
fi

ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300
