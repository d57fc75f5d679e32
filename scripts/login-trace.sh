#!/usr/bin/env bash
# Traces a login over loopback: runs the sample (scripts/run-sample.sh on the built client, test server and
# patcher stand-in, QM_BUILD_DIR or build/) under a virtual display with the client's step trace on
# (QM_STEP_TRACE: key presses, requests sent, links made, screens shown and the present that showed
# them, on the monotonic clock), and prints each event's time from the key press it follows, one block per
# step: the server picked, the character picked. A step starts at the last key press before the client
# sent its choice. With -a every traced line is printed too. Needs xvfb-run and xdotool; builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
all=0
[ "${1:-}" = -a ] && all=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
. scripts/sample-in-background.sh
start_sample QM_STEP_TRACE="$tmp/steps.txt"

# Done once the game stage is ready (or the run ends).
for _ in $(seq 1 1200); do
  grep -q "screen game ready" "$tmp/steps.txt" 2>/dev/null && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
if ! grep -q "screen game ready" "$tmp/steps.txt" 2>/dev/null; then
  echo "login-trace: the client never reached the game stage; the run said:" >&2
  cat "$tmp/run.log" >&2
  [ -f "$tmp/steps.txt" ] && cat "$tmp/steps.txt" >&2
  exit 1
fi
[ "$all" = 1 ] && awk 'NR == 1 { t0 = $1 } { printf "%9.3f s  %s\n", ($1 - t0) / 1e6, substr($0, index($0, " ") + 1) }' "$tmp/steps.txt"

awk '
  { t[NR] = $1; e[NR] = substr($0, index($0, " ") + 1) }
  END {
    # A step: from the last key press before a choice was sent to the first frame of the screen that
    # ends it (the next choice sent or the end of the trace bounds it).
    n = 0
    for (i = 1; i <= NR; i++)
      if (e[i] ~ /^sent (server|character) choice/) c[++n] = i
    c[n + 1] = NR + 1
    for (k = 1; k <= n; k++) {
      key = 0
      for (i = c[k]; i >= 1 && !key; i--) if (e[i] ~ /^key /) key = i
      if (!key) { printf "login-trace: no key press before \"%s\"\n", e[c[k]]; continue }
      name = e[c[k]] ~ /server/ ? "server picked" : "character picked"
      printf "%s (%s at %.3f s):\n", name, e[key], (t[key] - t[1]) / 1e6
      for (i = key + 1; i < c[k + 1]; i++) {
        if (e[i] ~ /^key /) continue
        printf "  %+9.3f s  %s\n", (t[i] - t[key]) / 1e6, e[i]
      }
    }
  }' "$tmp/steps.txt"
