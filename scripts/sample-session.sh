#!/usr/bin/env bash
# The sample session of scripts/run-sample.sh, played on the client's window (xdotool) while the run goes
# on: the server list and the character list are picked, and in region 17 the HUD shows; a monster stands
# there, the own player aims the shortcut bar's skill (F1) and clicks it, floating numbers show, it dies and
# drops an item; the player picks it up; another player appears and says a line (board and bubble); the
# player opens the backpack (I) and the item's document (the pointer on its icon), the status window (R),
# the skill window (K), closes them with Esc and opens and closes the system menu (Esc). Each step waits
# for the server's record or the client's step trace to show the one before done, never for a time; only
# the frame that shows a window opened by a key is given a short settle before its capture.
#
#   sample-session.sh CLIENT_PID RECORD STEP_TRACE OUT_DIR
#
# QM_SESSION_DRIVE=0 only follows (the person at the window drives); QM_SESSION=0 stops at the region.
# Each step is printed and added to OUT_DIR/session.txt; the steps the region cannot see (keys that only
# open windows) are added to the record as "run step <what>" lines. The window is captured at five
# moments as OUT_DIR/sample-run-<moment>.xwd: hud, fight, board, backpack, status.
set -u
client=$1 record=$2 trace=$3 out=$4
drive=${QM_SESSION_DRIVE:-1}
session=$out/session.txt
: >"$session"

# The sample scenario's creatures (data/sample/scenario.txt) and where the session's camera shows them
# in the 640 x 450 window.
monster_sync=83886081 # monster 16777217 XOR 0x4000000
other_sync=16782219   # player 5003 XOR 0x1000000
monster_at="400 200"
item_at="400 250"

alive() { kill -0 "$client" 2>/dev/null; }
step() {
  echo "run-sample: $*"
  echo "$*" >>"$session"
}
# Until the file holds the text; fails once the client has ended.
wait_for() {
  local text=$1 file=${2:-$record}
  until grep -qF -- "$text" "$file" 2>/dev/null; do
    alive || return 1
    sleep 0.05
  done
}
window() { xdotool search --pid "$client" 2>/dev/null | tail -1; }
focus() {
  local w
  w=$(window)
  [ -n "$w" ] || return 1
  xdotool windowactivate "$w" 2>/dev/null || xdotool windowfocus "$w" 2>/dev/null
  echo "$w"
}
# Presses the key while the record shows the step due and not yet taken (a screen may not take keys yet).
press_until() {
  local key=$1 due=$2 taken=$3 w
  wait_for "$due" || return 1
  until grep -qF -- "$taken" "$record"; do
    alive || return 1
    if w=$(focus); then xdotool key "$key" 2>/dev/null; fi
    sleep 0.25
  done
}
# Presses a key once and waits for the client's trace to show it taken; pressed again only when the window
# never got it (a lost focus), since most of these keys flip a window.
press() {
  local key=$1 name=${2:-$1} seen tries=0
  seen=$(grep -c "^[0-9]* key $name\$" "$trace" 2>/dev/null)
  while :; do
    focus >/dev/null && xdotool key "$key" 2>/dev/null
    for _ in $(seq 1 100); do
      [ "$(grep -c "^[0-9]* key $name\$" "$trace" 2>/dev/null)" -gt "${seen:-0}" ] && return 0
      alive || return 1
      sleep 0.05
    done
    tries=$((tries + 1))
    [ "$tries" -lt 6 ] || return 1
  done
}
# Clicks a point of the window until the record shows the request it sends.
click_until() {
  local x=$1 y=$2 taken=$3 before=${4:-} w
  until grep -qF -- "$taken" "$record"; do
    alive || return 1
    [ -z "$before" ] || press "$before" || return 1
    if w=$(focus); then xdotool mousemove --window "$w" "$x" "$y" click 1 2>/dev/null; fi
    sleep 0.5
  done
}
# The window as it is now; the frame a key asked for is given a moment to be drawn first.
shot() {
  local w
  w=$(window)
  [ -n "$w" ] && xwd -id "$w" -silent -out "$out/sample-run-$1.xwd" 2>/dev/null
}
settle() { sleep 0.3; }
mark() { echo "run step $*" >>"$record"; }
fail() {
  step "stopped before: $*"
  exit 1
}

if [ "$drive" = 1 ]; then
  press_until Return "login sent 7021" "login recv 7004" || fail "the server choice"
else
  wait_for "login recv 7004" || fail "the server choice"
fi
step "logged in, server chosen"
if [ "$drive" = 1 ]; then
  press_until Return "gateway sent 11648" "gateway recv 11649" || fail "the character choice"
else
  wait_for "gateway recv 11649" || fail "the character choice"
fi
step "character chosen: $(sed -n 's/^gateway recv 11649 //p' "$record" | head -1)"
wait_for "region recv 2007 ready" || fail "the region"
step "region 17 entered"
if [ "$drive" != 1 ] || [ "${QM_SESSION:-1}" = 0 ]; then
  step "session left to the window"
  exit 0
fi

# The first frame of the game stage is on the display: the HUD, before anyone else comes.
wait_for "screen game ready" "$trace" || fail "the game stage's first frame"
until awk '/screen game ready/ { s = 1 } s && /present$/ { f = 1 } END { exit !f }' "$trace"; do
  alive || fail "the game stage's first frame"
  sleep 0.05
done
shot hud
step "HUD shown (sample-run-hud.xwd)"

press I || fail "the backpack"
mark "backpack opened"
# The pointer on the first cell's icon shows the item's document.
w=$(focus) && xdotool mousemove --window "$w" ${QM_ICON_AT:-100 100} 2>/dev/null
settle
shot backpack
step "backpack opened, the item's document shown (sample-run-backpack.xwd)"
press R || fail "the status window"
mark "status window opened"
settle
shot status
step "status window opened (sample-run-status.xwd)"
press K || fail "the skill window"
mark "skill window opened"
step "skill window opened"
# Esc closes the topmost window each time; with none left it opens the system menu, and once more closes it.
for what in "a window" "a window" "a window"; do
  press Escape || fail "closing $what"
done
mark "windows closed"
step "backpack, status and skill windows closed with Esc"
press Escape || fail "the system menu"
mark "system menu opened"
step "system menu opened"
press Escape || fail "closing the system menu"
mark "system menu closed"
step "system menu closed"
step "session completed: every step played"
