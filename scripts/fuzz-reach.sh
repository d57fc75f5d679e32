#!/usr/bin/env bash
# Checks that the fuzz build's plain sources (built without the sanitizers and coverage, see
# fuzz/CMakeLists.txt) are ones the targets do not run. Plain code reports no coverage, so the reach is
# measured in a build with every source instrumented (configured and built here when it is missing).
# It fails when
#  - a source the targets reach (over their corpora, then fuzzing for a few seconds) is built plain, or
#  - a function the targets run over their corpora in the instrumented build is not instrumented in the
#    checked build (an inline or template function whose only copies are in plain objects).
# With QM_FUZZ_REACH_WRITE=1 it also rewrites fuzz/plain-lower.txt, the lower libraries' sources no target
# reaches. Run by hand after adding a target or moving code:
#   bash scripts/fuzz-reach.sh [seconds=5] [checked build=build-fuzz] [measuring build=build-fuzz-all]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${1:-5}
checked=$(cd "${2:-build-fuzz}" && pwd)
measure=${3:-build-fuzz-all}
jobs=${QM_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}

cmake -S . -B "$measure" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQM_FUZZ=ON -DQM_FUZZ_ALL_INSTRUMENTED=ON -DQM_TESTS=OFF -DQM_BENCH=OFF >/dev/null
cmake --build "$measure" -j"$jobs" --target qm_fuzz >/dev/null
measure=$(cd "$measure" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_one() {
  local name=$1 corpus seeds=()
  corpus=$root/fuzz/corpus/${name%Fuzz}
  mkdir -p "$scratch/$name.new" "$scratch/$name.work"
  [ -d "$corpus" ] && seeds=("$corpus")
  cd "$scratch/$name.work"
  "$measure/fuzz/$name" -runs=0 -print_coverage=1 "${seeds[@]}" >"$scratch/$name.full" 2>&1 || true
  "$checked/fuzz/$name" -runs=0 -print_coverage=1 "${seeds[@]}" >"$scratch/$name.checked" 2>&1 || true
  "$measure/fuzz/$name" -max_total_time="$secs" -print_final_stats=0 -print_coverage=1 \
    "$scratch/$name.new" "${seeds[@]}" >"$scratch/$name.fuzzed" 2>&1 || true
}
export -f run_one
export root measure checked secs scratch
for src in fuzz/*Fuzz.cpp; do basename "$src" .cpp; done | xargs -P"$jobs" -I{} bash -c 'run_one {}'

python3 - "$root" "$checked" "$scratch" <<'EOF'
import glob, os, re, sys
root, checked, scratch = sys.argv[1:]
line_re = re.compile(r'^(UN)?COVERED_FUNC: hits: \d+ edges: \d+/\d+ (.*) (\S+):\d+$')

def functions(path):
    """(function, source) pairs of a coverage print-out: those run, and all instrumented ones."""
    run, known = set(), set()
    for line in open(path, errors='replace'):
        m = line_re.match(line.rstrip())
        if not m:
            continue
        rel = os.path.relpath(os.path.normpath(os.path.join(root, m.group(3))), root)
        key = (m.group(2), rel)
        known.add(key)
        if not m.group(1):
            run.add(key)
    return run, known

reached, lost = {}, []
for path in sorted(glob.glob(os.path.join(scratch, '*.fuzzed'))):
    target = os.path.basename(path)[:-len('.fuzzed')]
    for _, rel in functions(path)[0]:
        if rel.endswith(('.cpp', '.c')) and not rel.startswith(('..', 'fuzz/')):
            reached.setdefault(rel, set()).add(target)
    full_run, _ = functions(os.path.join(scratch, target + '.full'))
    _, checked_known = functions(os.path.join(scratch, target + '.checked'))
    lost += [(target, f, rel) for f, rel in sorted(full_run - checked_known) if not rel.startswith('..')]

listed = os.path.join(checked, 'fuzz', 'plain-sources.txt')
plain = set()
if os.path.exists(listed):
    plain = {os.path.relpath(os.path.normpath(line.strip()), root) for line in open(listed) if line.strip()}
for rel in sorted(reached):
    print(f"reached: {rel} ({', '.join(sorted(reached[rel]))})")
wrong = sorted(set(reached) & plain)
print(f"fuzz-reach: {len(reached)} sources reached, {len(plain)} built plain in {checked}")
for rel in wrong:
    print(f"fuzz-reach: FAILED: {rel} is reached but built plain")
for target, f, rel in lost:
    print(f"fuzz-reach: FAILED: {target} runs {f} ({rel}) uninstrumented")
if os.environ.get('QM_FUZZ_REACH_WRITE') == '1':
    import subprocess
    lower = subprocess.run(['git', 'ls-files', '*.cpp', '*.c'], cwd=root, capture_output=True, text=True,
                           check=True).stdout.split()
    lower = [f for f in lower if f.split('/')[0] in ('Platform', 'KLib', 'engine', 'WLib', 'VLib')
             and not f.startswith(('KLib/Memory/', 'KLib/UI/')) and f not in reached]
    listed = os.path.join(root, 'fuzz', 'plain-lower.txt')
    head = [line for line in open(listed) if line.startswith('#')]
    with open(listed, 'w') as out:
        out.writelines(head)
        out.writelines(f + '\n' for f in sorted(lower))
    print(f"fuzz-reach: wrote {len(lower)} lower sources no target reaches into fuzz/plain-lower.txt")
sys.exit(1 if wrong or lost else 0)
EOF
