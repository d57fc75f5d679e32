#!/usr/bin/env bash
# Runs each fuzz target for a few seconds on its seed corpus (new finds go to a scratch folder).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
secs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for src in fuzz/*Fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus=fuzz/corpus/${name%Fuzz}
  mkdir -p "$scratch/$name"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  if "$dir/fuzz/$name" -max_total_time="$secs" -print_final_stats=0 "$scratch/$name" "${seeds[@]}" \
       >"$scratch/$name.log" 2>&1; then
    echo "fuzz: $name ok (${secs}s)"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$scratch/$name.log"; status=1
  fi
done
exit $status
