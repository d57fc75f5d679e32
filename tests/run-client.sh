#!/bin/bash
# Runs the built client on a copy of the sample data, the way the patcher starts it, and checks one
# start-up case:
#   run        with the stand-in patcher: the window comes up, every run slot ticks, SIGTERM ends the run
#              in order with exit 62 (under X also: the window's title and the login scene's colour)
#   nopatcher  no patcher: exit 255 before anything starts, the reason on standard error (and so for a
#              command line the checks refuse)
#   second     a second client: exit 255 with its reason, and the first is asked to raise its window
#   noworld    no render device: the start-up's DirectX text titled "Fatal error !", a non-zero exit
#   debug      "-DEBUG FILE" (any case) with a missing report file: shown before any table, exit 62
#   closed     under X, the window destroyed from outside (xdotool windowclose): the end in order, exit
#              62, no fault report
#   displaylost  on a virtual X display of its own that then goes away: exit 1 with its line, no fault
#              report
#
#   run-client.sh CASE GAME_QM PATCHER_STANDIN SAMPLE_DIR
set -u
case_name=$1 game=$2 patcher=$3 sample=$4

tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "run-client $case_name: $*" >&2
  for f in "$tmp"/*.err; do [ -f "$f" ] && { echo "--- $f" >&2; grep -v "LoadTable\|rows read\|attack count" "$f" | tail -40 >&2; }; done
  exit 1
}

cp -r "$sample" "$tmp/work"
mkdir -m 700 "$tmp/rt"
export QM_RUNTIME_DIR=$tmp/rt QM_REGISTRY=$tmp/work/registry.txt QM_MAIN_TRACE=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ -z "${DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} QM_RENDER_DEVICE=${QM_RENDER_DEVICE:-recording}
else
  # The X display or nothing: no quiet fall-back to an offscreen window.
  export SDL_VIDEODRIVER=x11
fi
cd "$tmp/work" || exit 1

# Waits (bounded) until the file holds the text.
wait_for() {
  local file=$1 text=$2 pid=${3:-}
  for _ in $(seq 1 600); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      grep -qF -- "$text" "$file" 2>/dev/null && return 0
      return 1
    fi
    sleep 0.1
  done
  return 1
}

start_patcher() {
  "$patcher" 120 >"$tmp/patcher.out" 2>"$tmp/patcher.err" &
  pids+=($!)
  wait_for "$tmp/patcher.out" "holding the patcher lock" || fail "the stand-in patcher did not start"
}

# Starts a client in the background; its pid in $client.
start_client() {
  local name=$1
  shift
  "$game" 5 x "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" &
  client=$!
  pids+=($client)
}

# The trace lines, in order, must appear in that order.
check_order() {
  local file=$1 last=0 n
  shift
  for line in "$@"; do
    n=$(grep -nxF -- "ClientMain: $line" "$file" | head -1 | cut -d: -f1)
    [ -n "$n" ] || fail "no \"$line\" in the trace"
    [ "$n" -gt "$last" ] || fail "\"$line\" out of order"
    last=$n
  done
}

ticked() {
  local file=$1 pid=$2
  for s in 0 1 2 3 4; do
    wait_for "$file" "ClientMain: slot $s ticks" "$pid" || fail "run slot $s never ticked"
  done
}

end_run() {
  local name=$1 pid=$2
  kill -TERM "$pid"
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 62 ] || fail "$name ended with $rc, not 62"
  check_order "$tmp/$name.err" "step 36 run" "ShutdownClient" "GUiSystem::Close" "DestroyMainWindow" "WM_DESTROY" \
    "step 37 end" "seam WebBrowserHostClose" "MSnAudioCenter::ClearSounds" "DestroyPySystem" \
    "G3DSFXSystem::Shutdown"
}

# Under X: the window has its title, its client area shows the login scene in one colour at its corners,
# and the logo and the account window cover it where they stand.
check_window() {
  [ -n "${DISPLAY:-}" ] || return 0
  local title="GameTitle Ver.2.1.3.6"
  for _ in $(seq 1 600); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\"" && break
    sleep 0.1
  done
  xwininfo -root -tree | grep -qF "\"$title\"" || fail "no window titled \"$title\""
  local geometry
  geometry=$(xwininfo -name "$title" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  # A few frames later the background is on the screen (a loaded machine may take a while).
  for _ in $(seq 1 300); do
    xwd -root -silent >"$tmp/shot.xwd" || fail "xwd failed"
    if python3 - "$tmp/shot.xwd" $geometry <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
x, y, w, h = (int(v) for v in sys.argv[2:6])
head = struct.unpack('>25I', data[:100])
size, width, height = head[0], head[4], head[5]
byte_order, bpp, line = head[7], head[11], head[12]
masks = head[14:17]
ncolors = head[19]
pixels = size + ncolors * 12
def pixel(px, py):
    n = bpp // 8
    raw = data[pixels + py * line + px * n: pixels + py * line + px * n + n]
    v = int.from_bytes(raw, 'little' if byte_order == 0 else 'big')
    out = []
    for m in masks:
        shift = (m & -m).bit_length() - 1
        out.append((v & m) >> shift)
    return tuple(out)
background = [(x + 5, y + 5), (x + w - 5, y + h - 5)]
# The login scene fills the window once it has faded in: one colour at both corners, not black.
clear = pixel(*background[0])
# The logo's centre: scaled by width / 1600 and centred, its top at a tenth of the height.
logo = (x + w // 2, y + int(h * 0.1) + int(256 * w / 1600))
# The account window (314 x 136) under the logo, a point of its panel between the two boxes.
account = (x + int(w / 2 - 157) + 20, y + int(h * 0.625 - 68) + int((w / 800 - 1) * 50) + 68)
ok = sum(clear) > 0 and all(pixel(px, py) == clear for px, py in background)
ok = ok and all(pixel(px, py) != clear for px, py in (logo, account))
sys.exit(0 if ok else 1)
EOF
    then
      return 0
    fi
    sleep 0.1
  done
  fail "the window does not show the login scene around the logo and the account window"
}

case $case_name in
run)
  start_patcher
  start_client first
  ticked "$tmp/first.err" "$client"
  check_window
  end_run first "$client"
  grep -qF "a client started" "$tmp/patcher.out" || fail "the patcher was not told of the start"
  ;;
nopatcher)
  "$game" 5 x >"$tmp/alone.out" 2>"$tmp/alone.err"
  rc=$?
  [ "$rc" -eq 255 ] || fail "ended with $rc, not 255"
  ! grep -q "ClientMain:" "$tmp/alone.err" || fail "the start-up ran without a patcher"
  grep -qx "game_qm: not started: no patcher is running; the client starts only from the patcher" \
    "$tmp/alone.err" || fail "no reason given for the refusal"
  # A command line the checks refuse: an installation type without a further word.
  "$game" 5 >"$tmp/line.out" 2>"$tmp/line.err"
  rc=$?
  [ "$rc" -eq 255 ] || fail "a bad command line ended with $rc, not 255"
  grep -q "^game_qm: not started: the command line must be" "$tmp/line.err" ||
    fail "no reason given for the bad command line"
  ;;
second)
  start_patcher
  QM_DEBUGGER_OUTPUT=1 start_client first
  first=$client
  ticked "$tmp/first.err" "$first"
  "$game" 5 x >"$tmp/second.out" 2>"$tmp/second.err"
  rc=$?
  [ "$rc" -eq 255 ] || fail "the second client ended with $rc, not 255"
  grep -q "^game_qm: not started: another client is running" "$tmp/second.err" ||
    fail "no reason given to the second client"
  ! grep -q "ClientMain:" "$tmp/second.err" || fail "the second client started up"
  wait_for "$tmp/first.err" "window: raised on request" "$first" || fail "the first client was not raised"
  end_run first "$first"
  ;;
noworld)
  start_patcher
  QM_RENDER_DEVICE=none start_client first
  wait "$client"
  rc=$?
  [ "$rc" -ne 0 ] && [ "$rc" -ne 62 ] || fail "ended with $rc after a failed start"
  grep -qF "Fatal error !: Initial DirectX fail !! please install DirectX 9.0c or above version & keep update the newest VGA card driver!!" \
    "$tmp/first.err" || fail "no \"Fatal error !\" text"
  ! grep -q "ClientMain: step 16" "$tmp/first.err" || fail "the start went on without a world"
  ;;
closed)
  [ -n "${DISPLAY:-}" ] || fail "needs a display"
  start_patcher
  start_client first
  ticked "$tmp/first.err" "$client"
  window=
  for _ in $(seq 1 300); do
    window=$(xdotool search --name "GameTitle Ver.2.1.3.6" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window to destroy"
  xdotool windowclose "$window" || fail "xdotool could not destroy the window"
  wait "$client"
  rc=$?
  [ "$rc" -eq 62 ] || fail "ended with $rc, not 62"
  grep -qF "window: destroyed from outside" "$tmp/first.err" || fail "the loss of the window was not told"
  check_order "$tmp/first.err" "step 36 run" "ShutdownClient" "DestroyMainWindow" "step 37 end"
  ! grep -qi "access violation\|Program terminal by exception" "$tmp/first.out" "$tmp/first.err" ||
    fail "a fault was reported"
  ! ls game_qm_*.er crash >/dev/null 2>&1 || fail "a crash report was written"
  ;;
displaylost)
  xvfb=$(command -v Xvfb) || fail "no Xvfb"
  : >"$tmp/display"
  "$xvfb" -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  pids+=($xvfb_pid)
  for _ in $(seq 1 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  [ -s "$tmp/display" ] || fail "the virtual display did not start"
  export DISPLAY=:$(cat "$tmp/display") SDL_VIDEODRIVER=x11
  unset QM_RENDER_DEVICE
  start_patcher
  start_client first
  ticked "$tmp/first.err" "$client"
  kill "$xvfb_pid"
  wait "$client"
  rc=$?
  [ "$rc" -eq 1 ] || fail "ended with $rc, not 1"
  grep -qxF "window: the display connection was lost" "$tmp/first.err" || fail "the loss of the display was not told"
  ! grep -qi "access violation\|Program terminal by exception" "$tmp/first.out" "$tmp/first.err" ||
    fail "a fault was reported"
  ! ls game_qm_*.er crash >/dev/null 2>&1 || fail "a crash report was written"
  ;;
debug)
  start_patcher
  "$game" 5 -DEBUG no_such_file.er >"$tmp/debug.out" 2>"$tmp/debug.err"
  rc=$?
  [ "$rc" -eq 62 ] || fail "ended with $rc, not 62"
  grep -qx "ClientMain: step 7 -debug" "$tmp/debug.err" || fail "no \"-debug\" step"
  ! grep -q "ClientMain: step 8" "$tmp/debug.err" || fail "a table was read before \"-debug\""
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "run-client $case_name: ok"
