#!/usr/bin/env bash
# Runs the local test server on a scenario and the client against it on a copy of the sample data; both stop
# when the scenario ends. The client logs in in site-login mode (installation type 5, text "sample") on the
# login port the server opened, which this script writes into the copy's config/qm.cfg.
#
#   run-sample.sh GAME_QM PATCHER_STANDIN QM_TESTSERVER SAMPLE_DIR [SCENARIO] [OUT_DIR]
#
# The client's window is driven as a player would: Enter on the server list once every character name is
# in, Enter on the character list, so the run goes on through the gateway into the region; there the sample
# session is played (scripts/sample-session.sh: keys and clicks through the window, each step once the
# server's record or the client's step trace shows the one before done; QM_SESSION=0 stops at the region,
# QM_DRIVE=0 leaves everything to the person at the window; QM_END_PLAYED=1 ends the scenario once the
# driven session is over instead of at its duration's end). The keys go through the X server (xdotool),
# so without a display the run makes one of its own with xvfb-run; without xvfb-run or xdotool the client
# draws offscreen, stops at the server list and is ended after QM_RUN_SECONDS seconds (default 10).
# Each step is printed as it happens. OUT_DIR (a temporary folder without one) keeps the server's record
# (server.log, with the session's own steps as "run step" lines), the client's output and error files
# (client.out, client.err), its step trace (client-steps.txt), its log files and the session's window
# captures (sample-run-<moment>.xwd, each also as sample-run-<moment>.png). The client runs at the size
# of the sample's game options (800 x 600); QM_RESOLUTION=1024x768 runs it at that size instead.
# qm_shot_check (QM_SHOT_TOOL, else beside the client in tools/sampledata) finds what the session clicks
# and writes the PNGs.
# Exit codes: 0 the scenario ran to its end (or the time limit came) and the client ended normally; 3 the
# server did not start or opened no login port; 4 the client ended before the scenario did (it was closed);
# 5 the client ended normally but the session it drove was not played whole; otherwise the client's own
# failing exit code. The last line says whether the session was played whole.
set -u
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QM_DRIVE:-1}" != 0 ] &&
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  # The display number is searched from a random start: two runs that start together would otherwise
  # both take the first free one, and one client would show on the other run's display.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
game=$1 patcher=$2 server=$3 sample=$4
scenario=${5:-$sample/scenario.txt}
out=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
shot_tool=${QM_SHOT_TOOL:-$(dirname "$game")/tools/sampledata/qm_shot_check}
[ -x "$shot_tool" ] || shot_tool=
tmp=$(mktemp -d)
[ -n "$out" ] || out=$tmp/out
work=$tmp/work
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
say() { echo "run-sample: $*"; }

mkdir -p "$out" || exit 3
out=$(cd "$out" && pwd)
record=$out/server.log
# Only what this run writes is cleared: the folder may hold other things.
rm -f "$record" "$out"/client.out "$out"/client.err "$out"/client-steps.txt "$out"/client*.log \
  "$out"/memory_leak_Client.log "$out"/sample-run-*.xwd "$out"/sample-run-*.png "$out"/session.txt
rm -rf "$work"
cp -r "$sample" "$work"
scenario=$(cd "$(dirname "$scenario")" && pwd)/$(basename "$scenario")
# Appended to, so the session's own step lines go into the record in their place.
: >"$record"
"$server" "$scenario" >>"$record" 2>&1 &
server_pid=$!
pids+=("$server_pid")
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listen login \([0-9]*\)$/\1/p' "$record" | head -1)
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "run-sample: the test server did not start:" >&2
  cat "$record" >&2
  exit 3
fi
say "server up: login port $port, gateway port $(sed -n 's/^listen gateway //p' "$record" | head -1)," \
  "region port $(sed -n 's/^listen region //p' "$record" | head -1)"
sed -i "s/^LOGINPORT = .*/LOGINPORT = \"$port\";/" "$work/config/qm.cfg"
if [ -n "${QM_RESOLUTION:-}" ]; then
  sed -i "s/^RESOLUTION_X = .*/RESOLUTION_X = ${QM_RESOLUTION%x*};/; s/^RESOLUTION_Y = .*/RESOLUTION_Y = ${QM_RESOLUTION#*x};/" \
    "$work/config/GameOption.cfg"
fi

cd "$work" || exit 3
export QM_REGISTRY=${QM_REGISTRY:-$work/registry.txt}
# The run's own runtime folder: the patcher's and the client's one-per-machine locks are then the run's
# alone, so another client or test on the machine neither blocks it nor is blocked.
export QM_RUNTIME_DIR=${QM_RUNTIME_DIR:-$tmp/rt}
# The client's step trace: keys it took and the first frame of each screen, which the session waits on.
export QM_STEP_TRACE=${QM_STEP_TRACE:-$out/client-steps.txt}
limit=()
if [ -n "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The session drives an X window: a client that cannot open one says so and ends, where SDL would
  # otherwise go on with a driver that shows nothing on the display.
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11}
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  [ "${QM_DRIVE:-1}" = 0 ] &&
    say "no display and QM_DRIVE=0: no virtual one either; the client draws offscreen, stays at the server list and ends after ${QM_RUN_SECONDS:-10} s"
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  limit=(timeout -s TERM "${QM_RUN_SECONDS:-10}")
fi
"$patcher" 86400 >/dev/null &
pids+=($!)
"${limit[@]}" "$game" 5 sample >"$out/client.out" 2>"$out/client.err" &
client_pid=$!
pids+=("$client_pid")
drive=0
if [ -n "${DISPLAY:-}" ] && [ "${QM_DRIVE:-1}" != 0 ] && command -v xdotool >/dev/null; then
  drive=1
fi
# The session follows the record in the background (and drives the window when it may); its steps go to
# the output as they happen and to session.txt, whose last line says how far it came.
QM_SESSION_DRIVE=$drive bash "$here/sample-session.sh" "$client_pid" "$record" "$QM_STEP_TRACE" "$out" "$shot_tool" &
session_pid=$!
pids+=("$session_pid")

# Whichever ends first: the scenario's end lets the client go (it loses its link), a closed client stops
# the server. With QM_END_PLAYED=1 (the tests' runs) a driven session that has played or stopped asks the
# server for the scenario's end now (SIGUSR1), the same end as its time's, so the run need not sit out
# the rest of the duration.
end_played=0
[ "$drive" = 1 ] && [ "${QM_END_PLAYED:-0}" = 1 ] && end_played=1
played() { tail -1 "$out/session.txt" 2>/dev/null | grep -q '^\(session completed\|session played\|stopped before\)'; }
while kill -0 "$client_pid" 2>/dev/null && kill -0 "$server_pid" 2>/dev/null; do
  if [ "$end_played" = 1 ] && played; then
    say "the session is over: the scenario is ended now"
    kill -USR1 "$server_pid" 2>/dev/null
    end_played=0
  fi
  sleep 0.2
done
scenario_ended=0
if ! kill -0 "$server_pid" 2>/dev/null; then
  scenario_ended=1
  # The client sees its link go; it is ended after five seconds more.
  for _ in $(seq 1 25); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.2; done
  kill "$client_pid" 2>/dev/null
else
  kill "$server_pid" 2>/dev/null
fi
wait "$client_pid"
status=$?
wait "$server_pid" 2>/dev/null
# The session's follower stops with the client; its last line is then written.
for _ in $(seq 1 50); do kill -0 "$session_pid" 2>/dev/null || break; sleep 0.1; done
for f in "$work"/client*.log "$work"/memory_leak_Client.log; do
  [ -f "$f" ] && cp "$f" "$out/"
done
# What the client wrote for the user outlives the work copy: its screenshots (Ctrl+P) and crash reports.
kept=()
for f in "$work"/Screenshot "$work"/crash "$work"/game_qm_*.er; do
  [ -e "$f" ] || continue
  cp -r "$f" "$out/" && kept+=("$(basename "$f")")
done
[ "${#kept[@]}" -gt 0 ] && say "kept from the client's folder in $out: ${kept[*]}"
if [ -n "$shot_tool" ] && ls "$out"/sample-run-*.xwd >/dev/null 2>&1; then
  "$shot_tool" --png "$out" || say "a capture could not be written as PNG"
fi
say "the run's record, output and log files are in $out"
whole=1
if grep -q '^session completed' "$out/session.txt" 2>/dev/null; then
  say "session completed: $(sed -n 's/^session completed: //p' "$out/session.txt")"
else
  say "session not completed: $(tail -1 "$out/session.txt" 2>/dev/null || echo "not started")"
  # Only a session this run drove counts; one left to the person at the window does not.
  [ "$drive" = 1 ] && [ "${QM_SESSION:-1}" != 0 ] && whole=0
fi
# 318 after a run, seen as 62; the time limit (124) and the end after the scenario's end (SIGTERM, 143)
# are normal ends too; a normal end whose driven session was not played whole is 5.
normal() { [ "$whole" = 1 ] && exit 0; exit 5; }
case $status in
  62 | 124) [ "$scenario_ended" -eq 1 ] || [ "$status" -eq 124 ] || exit 4; normal ;;
  143) [ "$scenario_ended" -eq 1 ] && normal; exit "$status" ;;
  *) exit "$status" ;;
esac
