#!/bin/sh
# Runs a test program under a virtual X display of its own. The first argument is xvfb-run (how the build
# finds the virtual display); the X server beside it is started here with -displayfd, so the server itself
# takes a free display number and says which: tests started together never share a display, and need not
# wait for each other. The server does not reset when its last client leaves, so a test that closes its
# window and opens another finds the same display. A server that gives no display is started again; the
# program runs once. The screen is 640 x 480 (QM_X_SCREEN, as Xvfb's -screen takes it, sets another).
xvfb=$(dirname "$1")/Xvfb
[ -x "$xvfb" ] || xvfb=Xvfb
shift
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
display=
for try in 1 2 3; do
  : >"$dir/display"
  "$xvfb" -displayfd 3 -screen 0 "${QM_X_SCREEN:-640x480x24}" -nolisten tcp -noreset 3>"$dir/display" >"$dir/server.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    display=$(cat "$dir/display")
    [ -n "$display" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$display" ] && break
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  echo "run-under-x: the virtual display did not start (try $try)" >&2
  cat "$dir/server.log" >&2
done
[ -n "$display" ] || exit 1
DISPLAY=:$display "$@"
