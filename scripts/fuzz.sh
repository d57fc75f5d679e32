#!/usr/bin/env bash
# Runs each fuzz target for a few seconds on its seed corpus (new finds go to a scratch folder). Each
# target runs in a working folder of its own, and one that leaves log files there fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=$(cd "${1:-build-fuzz}" && pwd)
secs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for src in fuzz/*Fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus=$root/fuzz/corpus/${name%Fuzz}
  work=$scratch/$name.work
  mkdir -p "$scratch/$name" "$work"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  if (cd "$work" && "$dir/fuzz/$name" -max_total_time="$secs" -print_final_stats=0 "$scratch/$name" "${seeds[@]}") \
       >"$scratch/$name.log" 2>&1; then
    left=$(find "$work" -name '*.log' | wc -l)
    if [ "$left" -eq 0 ]; then
      echo "fuzz: $name ok (${secs}s)"
    else
      echo "fuzz: $name FAILED: left $left log files in its working folder"; status=1
    fi
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$scratch/$name.log"; status=1
  fi
done
exit $status
