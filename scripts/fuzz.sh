#!/usr/bin/env bash
# Runs each fuzz target for a few seconds on its seed corpus (new finds go to a scratch folder), several
# targets at a time (QM_FUZZ_JOBS, default half the processors): each still runs its full seconds. Each
# target runs in a working folder of its own, and one that leaves log files there fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=$(cd "${1:-build-fuzz}" && pwd)
secs=${2:-5}
jobs=${QM_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One target; its verdict goes to its .result file, its output to its .log file.
run_one() {
  local name=$1 corpus work seeds=()
  corpus=$root/fuzz/corpus/${name%Fuzz}
  work=$scratch/$name.work
  mkdir -p "$scratch/$name" "$work"
  [ -d "$corpus" ] && seeds=("$corpus")
  if (cd "$work" && "$dir/fuzz/$name" -max_total_time="$secs" -print_final_stats=0 "$scratch/$name" "${seeds[@]}") \
       >"$scratch/$name.log" 2>&1; then
    local left
    left=$(find "$work" -name '*.log' | wc -l)
    if [ "$left" -eq 0 ]; then
      echo "ok" >"$scratch/$name.result"
    else
      echo "left $left" >"$scratch/$name.result"
    fi
  else
    echo "failed" >"$scratch/$name.result"
  fi
}

names=()
for src in fuzz/*Fuzz.cpp; do
  names+=("$(basename "$src" .cpp)")
done
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
wait

status=0
for name in "${names[@]}"; do
  result=$(cat "$scratch/$name.result" 2>/dev/null || echo failed)
  case $result in
    ok) echo "fuzz: $name ok (${secs}s)" ;;
    left*) echo "fuzz: $name FAILED: left ${result#left } log files in its working folder"; status=1 ;;
    *) echo "fuzz: $name FAILED"; tail -n 40 "$scratch/$name.log"; status=1 ;;
  esac
done
exit $status
