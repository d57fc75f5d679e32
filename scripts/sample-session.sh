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
monster_at="555 230"
item_at="465 142"
icon_at="26 333" # the middle of the backpack's first cell (12, 319, 28 x 28)
empty_at="580 330" # the world, nobody there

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
  seen=$(grep -ci "^[0-9]* key $name\$" "$trace" 2>/dev/null)
  while :; do
    focus >/dev/null && xdotool key "$key" 2>/dev/null
    for _ in $(seq 1 100); do
      [ "$(grep -ci "^[0-9]* key $name\$" "$trace" 2>/dev/null)" -gt "${seen:-0}" ] && return 0
      alive || return 1
      sleep 0.05
    done
    tries=$((tries + 1))
    [ "$tries" -lt 6 ] || return 1
  done
}
# Clicks a point of the window until the record shows the request it sends, at most 20 times (a click the
# world does not take is not waited on for ever); the key given is pressed before each click.
click_until() {
  local x=$1 y=$2 taken=$3 before=${4:-} w tries=0
  until grep -qF -- "$taken" "$record"; do
    alive || return 1
    [ "$tries" -lt 20 ] || return 1
    tries=$((tries + 1))
    [ -z "$before" ] || press "$before" || return 1
    if w=$(focus); then xdotool mousemove --window "$w" "$x" "$y" click 1 2>/dev/null; fi
    # The request, if the click sent one, is in the record within a few frames.
    for _ in $(seq 1 10); do
      grep -qF -- "$taken" "$record" && return 0
      sleep 0.05
    done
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

# The first frame of the game stage is on the display: the HUD, before anyone else comes, once the
# limit-over notice has opened the limit gauge; the pointer rests on an empty spot of the world, off the
# own avatar, so the combat HUD shows the own bars.
wait_for "screen game ready" "$trace" || fail "the game stage's first frame"
until awk '/screen game ready/ { s = 1 } s && /present$/ { f = 1 } END { exit !f }' "$trace"; do
  alive || fail "the game stage's first frame"
  sleep 0.05
done
wait_for "region sent 12834" || fail "the limit gauge"
w=$(focus) && xdotool mousemove --window "$w" $empty_at 2>/dev/null
settle
shot hud
step "HUD shown (sample-run-hud.xwd)"

wait_for "sync first $monster_sync" || fail "the monster"
step "a monster appeared"
# F1 aims the shortcut bar's first skill; the click on the monster sends the attack (with the aimed skill
# when the aim took, else the plain attack: the record line says which). The world's
# steps that follow need that click; when the world takes none, the session goes on with the windows and
# ends as not completed.
world=1
if click_until $monster_at "region recv 11260" F1; then
  step "attacked it (F1, then the click): $(grep -m1 '^region recv 11260' "$record")"
  wait_for "region sent 11272" || fail "the hit"
  settle
  shot fight
  step "floating numbers shown (sample-run-fight.xwd)"
  wait_for "region sent 12170" || fail "the drop"
  step "the monster died and dropped an item"
  # A click on the item picks it up.
  if click_until $item_at "region recv 12171"; then
    step "picked the item up"
    wait_for "sync first $other_sync" || fail "the other player"
    step "another player appeared"
    wait_for "region sent 556" || fail "the other player's line"
    settle
    shot board
    step "it said a line, on the board and as a bubble (sample-run-board.xwd)"
  else
    alive || fail "the pick-up"
    world=0
    step "missed: the click on the item reached no item (no pick-up in the record)"
  fi
else
  alive || fail "the attack"
  world=0
  step "missed: the click on the monster reached no monster (no attack in the record)"
fi

press I || fail "the backpack"
mark "backpack opened"
# The pointer on the first cell's icon shows the item's document.
w=$(focus) && xdotool mousemove --window "$w" $icon_at 2>/dev/null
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
# Only into the session file: run-sample.sh ends its output with this line once the client has ended.
if [ "$world" = 1 ]; then
  echo "session completed: every step played" >>"$session"
else
  echo "session played without the world's steps (attack, pick-up, the other player)" >>"$session"
fi
