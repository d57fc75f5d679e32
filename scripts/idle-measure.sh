#!/usr/bin/env bash
# Measures the idle game stage: runs the sample (scripts/run-sample.sh on the built client, test server and
# patcher stand-in) under a virtual display, waits until the client is in the region, lets it settle and
# then reads the client's frame trace (QM_FRAME_TRACE: one line per present, the monotonic time and the
# main thread's processor time, in microseconds) over QM_IDLE_SECONDS (default 10). Prints the main
# thread's processor time (user + system) as a share of the wall time, and the frame interval's median
# and 95th percentile. Needs xvfb-run and xdotool; builds nothing (QM_BUILD_DIR, default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
secs=${QM_IDLE_SECONDS:-10}
. scripts/sample-in-background.sh
start_sample QM_FRAME_TRACE="$tmp/frames.txt"

# In the region once the server has synchronised the player; then a few seconds to settle.
for _ in $(seq 1 900); do
  grep -q "^sync" "$tmp/work/server.log" 2>/dev/null && break
  kill -0 "$run_pid" 2>/dev/null || { echo "idle-measure: the run ended early:" >&2; cat "$tmp/run.log" >&2; exit 1; }
  sleep 0.1
done
if ! grep -q "^sync" "$tmp/work/server.log"; then
  echo "idle-measure: the client never reached the region; the server's record:" >&2
  grep -E "^(listen|login|gateway|region|sync|stop)" "$tmp/work/server.log" >&2
  exit 1
fi
sleep 3
from=$(tail -n 1 "$tmp/frames.txt" | cut -d' ' -f1)
sleep "$secs"
kill -0 "$run_pid" 2>/dev/null || { echo "idle-measure: the run ended during the measurement" >&2; exit 1; }

awk -v from="$from" '
  BEGIN { n = 0 }
  $1 >= from { t[n] = $1; c[n] = $2; n++ }
  END {
    if (n < 3) { print "idle-measure: too few frames"; exit 1 }
    for (i = 1; i < n; i++) d[i - 1] = (t[i] - t[i - 1]) / 1000.0
    m = n - 1
    # insertion sort: a few hundred intervals
    for (i = 1; i < m; i++) { v = d[i]; for (j = i - 1; j >= 0 && d[j] > v; j--) d[j + 1] = d[j]; d[j + 1] = v }
    med = (m % 2) ? d[int(m / 2)] : (d[m / 2 - 1] + d[m / 2]) / 2
    p95 = d[int(0.95 * (m - 1) + 0.5)]
    wall = (t[n - 1] - t[0]) / 1e6
    cpu = (c[n - 1] - c[0]) / 1e6
    printf "idle: main thread %.2f s processor time in %.2f s wall: %.1f%%\n", cpu, wall, 100 * cpu / wall
    printf "idle: %d frames, %.1f per second; interval median %.2f ms, p95 %.2f ms, max %.2f ms\n", n, (n - 1) / wall, med, p95, d[m - 1]
  }' "$tmp/frames.txt"
