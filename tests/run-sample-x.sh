#!/bin/bash
# The sample run (scripts/run-sample.sh) under the X display this script is given: a copy of the sample
# scenario, driven through the server list and the character list into the region and through the sample
# session; a screenshot of the client's window once the game stage shows the region and the own avatar,
# kept as OUT_DIR/sample-run.png; the session played whole and its record order (the attack request, the
# pick-up, the other player's line, then the windows' keys); and the run's end with exit 0 when the
# scenario ends. OUT_DIR
# keeps the run's record, logs and captures. A scenario line given is added to the copy, and a text given
# must then be in the client's output or its log files.
#
#   run-sample-x.sh RUN_SAMPLE GAME_QM PATCHER_STANDIN QM_TESTSERVER SAMPLE_DIR OUT_DIR [LINE TEXT]
set -u
run_sample=$1 game=$2 patcher=$3 server=$4 sample=$5 out=$6 extra=${7:-} expected=${8:-}
tmp=$(mktemp -d)
# A kept folder from an earlier run would show that run's record before this run writes its own.
rm -rf "$out"
mkdir -p "$out"
png=$out/sample-run.png
trap 'kill "$run_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
fail() {
  echo "run-sample-x: $*" >&2
  [ -f "$tmp/run.out" ] && cat "$tmp/run.out" >&2
  [ -f "$out/server.log" ] && tail -20 "$out/server.log" >&2
  [ -f "$out/client.err" ] && grep -v "Load Sprite\|LoadTable\|rows read" "$out/client.err" | tail -20 >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no X display"
command -v xdotool >/dev/null || fail "no xdotool (scripts/setup.sh installs it)"
# QM_SAMPLE_SECONDS: the scenario's length, the most the session may take (it ends the scenario once it is
# over; a busy machine or a sanitizer build needs longer to reach the region).
seconds=${QM_SAMPLE_SECONDS:-150}
sed "s/^duration .*/duration $seconds/" "$sample/scenario.txt" >"$tmp/scenario.txt"
[ -z "$extra" ] || echo "$extra" >>"$tmp/scenario.txt"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The scenario ends as soon as the session is over (the checks below need nothing after it).
export QM_END_PLAYED=${QM_END_PLAYED:-1}
bash "$run_sample" "$game" "$patcher" "$server" "$sample" "$tmp/scenario.txt" "$out" >"$tmp/run.out" 2>&1 &
run_pid=$!
ready="region recv 2007 ready"
for _ in $(seq 1 $(((seconds + 5) * 10))); do
  grep -qF "$ready" "$out/server.log" 2>/dev/null && break
  kill -0 "$run_pid" 2>/dev/null || fail "the run ended before the client was ready in the region"
  sleep 0.1
done
grep -qF "$ready" "$out/server.log" || fail "the client did not get ready in the region"
for step in "login recv 7004" "gateway recv 11649 slot=0" "sync first 33559434"; do
  grep -qF "$step" "$out/server.log" || fail "no '$step' in the server's record"
done
cat >"$tmp/shot.py" <<'PY'
# Writes the X window dump as a PNG.
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
head = struct.unpack('>25I', data[:100])
size, width, height = head[0], head[4], head[5]
byte_order, bpp, line = head[7], head[11], head[12]
masks = head[14:17]
pixels = size + head[19] * 12
n = bpp // 8
shifts = [(m & -m).bit_length() - 1 for m in masks]
rows = []
ground = avatar = 0
for y in range(height):
    row = bytearray(b'\0')
    base = pixels + y * line
    for x in range(width):
        v = int.from_bytes(data[base + x * n: base + x * n + n], 'little' if byte_order == 0 else 'big')
        rgb = tuple((v & m) >> s for m, s in zip(masks, shifts))
        row += bytes(rgb)
        if abs(rgb[0] - 76) <= 2 and abs(rgb[1] - 140) <= 2 and abs(rgb[2] - 64) <= 2:
            ground += 1
        elif abs(rgb[0] - 204) <= 2 and abs(rgb[1] - 51) <= 2 and abs(rgb[2] - 51) <= 2:
            avatar += 1
    rows.append(bytes(row))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(b''.join(rows), 6)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
# Exit 0 when at least a tenth of the window is the ground's colour and the own avatar's body shows.
sys.exit(0 if ground * 10 >= width * height and avatar >= 100 else 1)
PY
# The client's window itself (a capture of the root window can miss what OpenGL has put in it), taken again
# until the game stage has drawn the region and the own avatar: the sample scene's ground and the sample
# body's upper part are flat colours (emissive 0.30, 0.55, 0.25 and 0.80, 0.20, 0.20) the login stage never
# shows.
window=$(xdotool search --name "^GameTitle" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no client window"
shown=0
for _ in $(seq 1 40); do
  # A window that went while it was taken (a busy X server reports it as BadWindow) is looked up again.
  if ! xwd -id "$window" -silent >"$tmp/shot.xwd" 2>/dev/null; then
    window=$(xdotool search --name "^GameTitle" 2>/dev/null | head -1)
    [ -n "$window" ] || break
    sleep 0.5
    continue
  fi
  if python3 "$tmp/shot.py" "$tmp/shot.xwd" "$png"; then
    shown=1
    break
  fi
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.5
done
# On a busy machine the session can open its windows over the avatar before a capture here gets through; its
# own capture at the HUD step (taken when the stage has drawn) then shows the same.
if [ "$shown" -eq 0 ]; then
  for _ in $(seq 1 $((seconds * 2))); do
    grep -qF "HUD shown" "$tmp/run.out" || ! kill -0 "$run_pid" 2>/dev/null && break
    sleep 0.5
  done
  grep -qF "HUD shown" "$tmp/run.out" && python3 "$tmp/shot.py" "$out/sample-run-hud.xwd" "$png" && shown=1
fi
[ "$shown" -eq 1 ] || fail "the game stage showed no ground and avatar (last capture in $png)"
wait "$run_pid"
status=$?
cat "$tmp/run.out"
[ "$status" -eq 0 ] || fail "the run ended with $status"
grep -qF "stop" "$out/server.log" || fail "the scenario did not run to its end"
[ -z "$expected" ] || grep -rqF -- "$expected" "$out" || fail "no '$expected' in the client's output or logs"
if [ -z "$extra" ]; then
  grep -q "^run-sample: session completed" "$tmp/run.out" || fail "the session was not played whole"
  # The session's order in the record, each line after the one before: the world's steps (the attack
  # request, the pick-up, the other player's line), then the windows.
  steps=("region recv 11260 " "region recv 12171 " "region sent 556 " "run step backpack opened"
    "run step status window full" "run step status window robot page" "run step skill window opened"
    "run step windows closed" "run step system menu opened" "run step system menu closed")
  last=0
  for step in "${steps[@]}"; do
    at=$(grep -nF -- "$step" "$out/server.log" | head -1 | cut -d: -f1)
    [ -n "$at" ] || fail "no '$step' in the server's record"
    [ "$at" -gt "$last" ] || fail "'$step' came before the step it should follow"
    last=$at
  done
  # The attack goes out as the shortcut bar's first skill (the sample's fighting skill 1001), not as the
  # plain attack (skill 0).
  attack=$(grep -m1 "^region recv 11260 " "$out/server.log")
  case "$attack" in
  *" skill=1001") ;;
  *) fail "the attack was not the shortcut bar's skill 1001: $attack" ;;
  esac
fi
echo "run-sample-x: screenshot in $png, the run's record, logs and captures in $out"
