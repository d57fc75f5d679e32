#!/usr/bin/env bash
# Runs the local test server on a scenario and the client against it on a copy of the sample data; both stop
# when the scenario ends. The client logs in in site-login mode (installation type 5, text "sample") on the
# login port the server opened, which this script writes into the copy's config/qm.cfg.
#
#   run-sample.sh GAME_QM PATCHER_STANDIN QM_TESTSERVER SAMPLE_DIR [SCENARIO] [WORK_DIR]
#
# Headless (no DISPLAY) the client draws offscreen and ends after QM_RUN_SECONDS seconds (default 10) at
# the latest. Exit codes: 0 the scenario ran to its end (or the time limit came) and the client ended
# normally; 3 the server did not start or opened no login port; 4 the client ended before the scenario
# did (it was closed); otherwise the client's own failing exit code.
set -u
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
grep -E "^(listen|login|gateway|region|sync|stop)" "$work/server.log" | head -40
# 318 after a run, seen as 62; the time limit (124) and the end after the scenario's end (SIGTERM, 143)
# are normal ends too.
case $status in
  62 | 124) [ "$scenario_ended" -eq 1 ] || [ "$status" -eq 124 ] || exit 4; exit 0 ;;
  143) [ "$scenario_ended" -eq 1 ] && exit 0; exit "$status" ;;
  *) exit "$status" ;;
esac
