#!/usr/bin/env bash
# Traces a login over loopback: runs the sample (scripts/run-sample.sh on the built client, test server and
# patcher stand-in, QM_BUILD_DIR or build/) under a virtual display with the client's step trace on
# (QM_STEP_TRACE: key presses, choices and messages sent, messages received, links asked for and made,
# what the game stage's loading waits for, screens shown and the present that showed them, on the
# monotonic clock), and prints each event's time from the key press it follows, one block per step: the
# server picked, the character picked (up to the game stage's first ready frame). A step starts at the
# last key press before the client sent its choice. With -a every traced line is printed too. Needs
# xvfb-run and xdotool; builds nothing.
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
    # A step: from the last key press before a choice was sent up to the key press of the next step; the
    # last one up to the first frame of the ready game stage (the game traffic that follows is not a step).
    n = 0
    for (i = 1; i <= NR; i++)
      if (e[i] ~ /^sent (server|character) choice/) {
        c[++n] = i
        key[n] = 0
        for (j = i; j >= 1 && !key[n]; j--) if (e[j] ~ /^key /) key[n] = j
      }
    last = NR + 1
    for (i = 1; i <= NR; i++)
      if (e[i] ~ /^screen game ready/) {
        for (j = i + 1; j <= NR && e[j] != "present"; j++) ;
        last = j <= NR ? j + 1 : NR + 1
        break
      }
    for (k = 1; k <= n; k++) {
      if (!key[k]) { printf "login-trace: no key press before \"%s\"\n", e[c[k]]; continue }
      stop = k < n && key[k + 1] ? key[k + 1] : last
      name = e[c[k]] ~ /server/ ? "server picked" : "character picked"
      printf "%s (%s at %.3f s):\n", name, e[key[k]], (t[key[k]] - t[1]) / 1e6
      first = 0; from = 0; done = 0
      for (i = key[k] + 1; i < stop; i++) {
        if (e[i] ~ /^key /) continue
        printf "  %+9.3f s  %s\n", (t[i] - t[key[k]]) / 1e6, e[i]
        # The next stage'"'"'s first screen: the gateway stage after the server, the loading screen after the
        # character; its first present is the step'"'"'s end.
        if (e[i] ~ (name == "server picked" ? /^screen stage / : /^screen loading/)) seen = i
        if (seen && !first && e[i] == "present") first = i
        if (e[i] ~ /^gateway address received/ && !from) from = i
        if (e[i] ~ /^stage login done/ && !done) done = i
      }
      seen = 0
      if (!first) { printf "  the next stage'"'"'s screen was not shown in this step\n"; continue }
      total = (t[first] - t[key[k]]) / 1e6
      timed = from && done ? (t[done] - t[from]) / 1e6 : 0
      rest = total - timed
      printf "  next stage'"'"'s first screen at %+.3f s", total
      if (timed > 0)
        printf "; of it the login stage'"'"'s countdown (gateway address to the stage'"'"'s end) %.3f s, the rest %.3f s", timed, rest
      printf ": %s 0.25 s\n", rest <= 0.25 ? "within" : "over"
    }
  }' "$tmp/steps.txt"
