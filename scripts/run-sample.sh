#!/usr/bin/env bash
# Runs the local test server on a scenario and the client against it on a copy of the sample data; both stop
# when the scenario ends. The client logs in in site-login mode (installation type 5, text "sample") on the
# login port the server opened, which this script writes into the copy's config/qm.cfg.
#
#   run-sample.sh GAME_QM PATCHER_STANDIN QM_TESTSERVER SAMPLE_DIR [SCENARIO] [WORK_DIR]
#
# The client's window is driven as a player would: Enter on the server list once every character name is
# in, Enter on the character list, so the run goes on through the gateway into the region (QM_DRIVE=0
# leaves the picking to the person at the window). The keys go through the X server (xdotool), so without
# a display the run makes one of its own with xvfb-run; without xvfb-run or xdotool the client draws
# offscreen, stops at the server list and is ended after QM_RUN_SECONDS seconds (default 10).
# Exit codes: 0 the scenario ran to its end (or the time limit came) and the client ended normally; 3 the
# server did not start or opened no login port; 4 the client ended before the scenario did (it was closed);
# otherwise the client's own failing exit code.
set -u
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QM_DRIVE:-1}" != 0 ] &&
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
game=$1 patcher=$2 server=$3 sample=$4
scenario=${5:-$sample/scenario.txt}
work=${6:-}
tmp=$(mktemp -d)
[ -n "$work" ] || work=$tmp/work
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Presses Enter in the client's window while the server's record shows the step is due and not yet taken:
# the server list once the names are in, then the character list once it has come. The record is looked
# at every 0.05 s and Enter pressed again every 0.25 s (a screen may not take keys yet: the character list
# while its characters walk in).
press_until() {
  local client=$1 log=$2 due=$3 taken=$4 window
  until grep -qF "$due" "$log" 2>/dev/null; do
    kill -0 "$client" 2>/dev/null || return 1
    sleep 0.05
  done
  until grep -qF "$taken" "$log"; do
    kill -0 "$client" 2>/dev/null || return 1
    window=$(xdotool search --pid "$client" 2>/dev/null | tail -1)
    if [ -n "$window" ]; then
      xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
      xdotool key Return 2>/dev/null
    fi
    sleep 0.25
  done
}
drive() {
  press_until "$1" "$2" "login sent 7021" "login recv 7004" &&
    press_until "$1" "$2" "gateway sent 11648" "gateway recv 11649"
}

rm -rf "$work"
cp -r "$sample" "$work"
scenario=$(cd "$(dirname "$scenario")" && pwd)/$(basename "$scenario")
"$server" "$scenario" >"$work/server.log" 2>&1 &
server_pid=$!
pids+=("$server_pid")
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listen login \([0-9]*\)$/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "run-sample: the test server did not start:" >&2
  cat "$work/server.log" >&2
  exit 3
fi
sed -i "s/^LOGINPORT = .*/LOGINPORT = \"$port\";/" "$work/config/qm.cfg"

cd "$work" || exit 3
export QM_REGISTRY=${QM_REGISTRY:-$work/registry.txt}
# The run's own runtime folder: the patcher's and the client's one-per-machine locks are then the run's
# alone, so another client or test on the machine neither blocks it nor is blocked.
export QM_RUNTIME_DIR=${QM_RUNTIME_DIR:-$tmp/rt}
limit=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  limit=(timeout -s TERM "${QM_RUN_SECONDS:-10}")
fi
"$patcher" 86400 >/dev/null &
pids+=($!)
"${limit[@]}" "$game" 5 sample >"$work/client.out" 2>"$work/client.err" &
client_pid=$!
pids+=("$client_pid")
if [ -n "${DISPLAY:-}" ] && [ "${QM_DRIVE:-1}" != 0 ] && command -v xdotool >/dev/null; then
  drive "$client_pid" "$work/server.log" &
  pids+=($!)
fi

# Whichever ends first: the scenario's end lets the client go (it loses its link), a closed client stops
# the server.
while kill -0 "$client_pid" 2>/dev/null && kill -0 "$server_pid" 2>/dev/null; do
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
grep -E "^(listen|login|gateway|region|sync|stop)" "$work/server.log" | head -80
# 318 after a run, seen as 62; the time limit (124) and the end after the scenario's end (SIGTERM, 143)
# are normal ends too.
case $status in
  62 | 124) [ "$scenario_ended" -eq 1 ] || [ "$status" -eq 124 ] || exit 4; exit 0 ;;
  143) [ "$scenario_ended" -eq 1 ] && exit 0; exit "$status" ;;
  *) exit "$status" ;;
esac
