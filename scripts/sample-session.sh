#!/usr/bin/env bash
# The sample session of scripts/run-sample.sh, played on the client's window (xdotool) while the run goes
# on: the server list and the character list are picked, and in region 17 the HUD shows with the status
# window in its small layout; a monster stands there, the own player aims the shortcut bar's skill (F1)
# and clicks it, a floating number shows, it dies and drops an item; the player picks it up; another
# player appears and says a line (board and bubble); the player opens the backpack (I) and the item's
# document (the pointer on its icon), grows the status window to its full layout (T), turns it to the
# robot page (R), opens the skill window (K), closes the windows Esc closes (the skill window, the
# document and the backpack; the status window stays) and opens and closes the system menu (Esc). Each
# step waits for the server's record or the client's step trace to show the one before done, and each key
# for the trace to show what it did (the screen it opened or closed), never for a time; only the frame
# that shows a window opened by a key is given a short settle before its capture.
#
#   sample-session.sh CLIENT_PID RECORD STEP_TRACE OUT_DIR [SHOT_TOOL]
#
# QM_SESSION_DRIVE=0 only follows (the person at the window drives); QM_SESSION=0 stops at the region.
# Each step is printed and added to OUT_DIR/session.txt; the steps the region cannot see (keys that only
# open windows) are added to the record as "run step <what>" lines. The window is captured at seven
# moments as OUT_DIR/sample-run-<moment>.xwd: hud, fight, board, backpack, status, skill, menu. The places clicked in
# the world (the monster, the item on the ground, the item's icon) are found in a capture by their colour
# (SHOT_TOOL, qm_shot_check --find), so the session plays at any window size.
set -u
client=$1 record=$2 trace=$3 out=$4 shot_tool=${5:-}
drive=${QM_SESSION_DRIVE:-1}
session=$out/session.txt
: >"$session"
rm -f "$out/keys.txt"

# The sample scenario's creatures (data/sample/scenario.txt) and the colours they are found by: the
# monster's and the ground item's boxes (data/model, qm_sample_scene; the monster is grey until its skin
# is on) and the item icons' ground (qm_sample_images).
monster_sync=83886081 # monster 16777217 XOR 0x4000000
other_sync=16782219   # player 5003 XOR 0x1000000
monster_colours="8c33a6 666868"
item_colour=f2bf1a
icon_colour=e8c038
# Screens by their number in the game's screen table, as the step trace names them ("ui N shown").
ui_status=2 ui_system_menu=29 ui_skill=58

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
# The window once it has the keyboard: activated (focused where no window manager runs) until the X server
# says the focus is on one of the client's windows. After 40 tries (a busy machine) it is given anyway: the
# keys are then sent and the trace tells whether one arrived. Fails when the client has no window on the
# display for a minute.
focus() {
  local w f tries=0
  while :; do
    alive || return 1
    w=$(window)
    if [ -n "$w" ]; then
      f=$(xdotool getwindowfocus 2>/dev/null)
      if [ -n "$f" ] && xdotool search --pid "$client" 2>/dev/null | grep -qx -- "$f"; then
        echo "$w"
        return 0
      fi
      xdotool windowactivate "$w" 2>/dev/null || xdotool windowfocus "$w" 2>/dev/null
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 40 ] && [ -n "$w" ]; then
      echo "$w"
      return 0
    fi
    # No window of the client on the display for a minute: nothing can be driven.
    [ "$tries" -lt 600 ] || return 1
    sleep 0.1
  done
}
# Lines of the trace so far; "since N" tests look only past them.
lines() { wc -l <"$trace" 2>/dev/null || echo 0; }
since() { tail -n +$(($1 + 1)) "$trace" 2>/dev/null | grep -q -- "$2"; }
# Until the trace, past line $1, holds the pattern; fails after about 30 s or once the client has ended.
trace_after() {
  local from=$1 pattern=$2
  for _ in $(seq 1 600); do
    since "$from" "$pattern" && return 0
    alive || return 1
    sleep 0.05
  done
  return 1
}
# Sends a key to the window that has the focus; every third try straight to the client's window instead
# (an X event sent to it), should the focus not reach it. Each send is noted in OUT_DIR/keys.txt with
# the window and the focus, for a run whose keys do not arrive.
sends=0
send_key() {
  local key=$1 w
  w=$(focus) || return 1
  sends=$((sends + 1))
  echo "$key window $w focus $(xdotool getwindowfocus 2>/dev/null)" >>"$out/keys.txt"
  if [ $((sends % 3)) = 0 ]; then
    xdotool key --window "$w" "$key" 2>/dev/null
  else
    xdotool key "$key" 2>/dev/null
  fi
}
# Presses the key while the record shows the step due and not yet taken (a screen may not take keys yet).
press_until() {
  local key=$1 due=$2 taken=$3
  wait_for "$due" || return 1
  until grep -qF -- "$taken" "$record"; do
    alive || return 1
    send_key "$key" || return 1
    sleep 0.25
  done
}
# Presses a key once and waits for the client's trace to show it taken; pressed again only when the window
# never got it (a lost focus, a busy machine), since most of these keys flip a window. Leaves the trace's
# line count before the press in $pressed_at.
pressed_at=0
press() {
  local key=$1 name=${2:-$1} tries=0
  pressed_at=$(lines)
  while :; do
    send_key "$key"
    for _ in $(seq 1 200); do
      since "$pressed_at" "^[0-9]* key $name\$" && return 0
      alive || return 1
      sleep 0.05
    done
    tries=$((tries + 1))
    [ "$tries" -lt 6 ] || return 1
  done
}
# Presses the key and waits for the trace to show what it must do.
key_does() {
  local key=$1 name=$2 effect=$3
  press "$key" "$name" && trace_after "$pressed_at" "$effect"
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
    for _ in $(seq 1 20); do
      grep -qF -- "$taken" "$record" && return 0
      sleep 0.05
    done
  done
}
# The window as it is now: captured again (at most 20 times) while the capture lacks the ground's colour,
# as one taken while the window is being swapped can be black.
ground_colour=4c8c40
shot() {
  local w file=$out/sample-run-$1.xwd
  for _ in $(seq 1 20); do
    w=$(window)
    [ -n "$w" ] && xwd -id "$w" -silent -out "$file" 2>/dev/null || return 1
    [ -z "$shot_tool" ] && return 0
    "$shot_tool" --find "$file" $ground_colour 4 >/dev/null && return 0
    sleep 0.05
  done
}
# Where one of the colours is drawn in the window now ("X Y"), within the area "X0 Y0 X1 Y1" (the whole
# window without one), captured again until it shows, at most 40 times.
find_colour() {
  local colours=$1 tolerance=$2 area=${3:-} w at c
  [ -n "$shot_tool" ] || return 1
  for _ in $(seq 1 40); do
    alive || return 1
    w=$(window)
    if [ -n "$w" ] && xwd -id "$w" -silent -out "$out/find.xwd" 2>/dev/null; then
      for c in $colours; do
        # shellcheck disable=SC2086
        if at=$("$shot_tool" --find "$out/find.xwd" "$c" "$tolerance" $area); then
          rm -f "$out/find.xwd"
          echo "$at"
          return 0
        fi
      done
    fi
    sleep 0.1
  done
  # The last capture stays for a look at what was there.
  mv -f "$out/find.xwd" "$out/not-found.xwd" 2>/dev/null
  return 1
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
# limit-over notice has opened the limit gauge; the pointer rests on an empty spot of the world (between
# the own avatar and the monster), so the combat HUD shows the own bars.
wait_for "screen game ready" "$trace" || fail "the game stage's first frame"
until awk '/screen game ready/ { s = 1 } s && /present$/ { f = 1 } END { exit !f }' "$trace"; do
  alive || fail "the game stage's first frame"
  sleep 0.05
done
wait_for "region sent 12834" || fail "the limit gauge"
w=$(focus) || fail "the window's focus"
eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
step "the window is ${WIDTH:-?} x ${HEIGHT:-?}"
xdotool mousemove --window "$w" $((${WIDTH:-640} * 5 / 8)) $((${HEIGHT:-480} / 2)) 2>/dev/null
# The status window shows from the start, in its small layout.
wait_for "ui $ui_status shown" "$trace" || fail "the status window"
settle
shot hud
step "HUD shown (sample-run-hud.xwd)"

wait_for "sync first $monster_sync" || fail "the monster"
step "a monster appeared"
# F1 aims the shortcut bar's first skill; the click on the monster (found by its colour) sends the attack
# (with the aimed skill when the aim took, else the plain attack: the record line says which).
# The world between the HUD's top and bottom screens.
world_area="0 $((${HEIGHT:-480} / 6)) $((${WIDTH:-640} - 1)) $((${HEIGHT:-480} * 5 / 8))"
at=$(find_colour "$monster_colours" 10 "$world_area") || fail "the monster on screen"
# The trace from here on holds the hit's number.
from=$(lines)
click_until $at "region recv 11260" F1 || fail "the attack (no attack request in the record)"
step "attacked it at $at (F1, then the click): $(grep -m1 '^region recv 11260' "$record")"
# The hit's number is up for about a second: the capture is taken on the first frame that shows it.
wait_for "region sent 11272" || fail "the hit"
trace_after "$from" "screen damage number [0-9]*$" || fail "the floating number"
shown=$(tail -n +$((from + 1)) "$trace" | grep -n "screen damage number [0-9]*$" | head -1 | cut -d: -f1)
shown=$((from + shown))
trace_after "$shown" "present$" || fail "the floating number's frame"
shot fight
step "floating number shown (sample-run-fight.xwd): $(sed -n "${shown}s/^[0-9]* screen //p" "$trace")"
wait_for "region sent 12170" || fail "the drop"
step "the monster died and dropped an item"
# A click on the item (found by its colour) picks it up.
at=$(find_colour $item_colour 16 "$world_area") || fail "the item on the ground"
click_until $at "region recv 12171" || fail "the pick-up (no grab request in the record)"
step "picked the item up at $at"
wait_for "sync first $other_sync" || fail "the other player"
step "another player appeared"
wait_for "region sent 556" || fail "the other player's line"
settle
shot board
step "it said a line, on the board and as a bubble (sample-run-board.xwd)"

# The backpack's page is made when it opens and takes the next free slot of the screen table: 115, the
# first past the game stage's 115 screens (0-114), as long as no other page is open.
key_does i I "ui [0-9]* shown" || fail "the backpack (I opened no screen)"
backpack=$(tail -n +$((pressed_at + 1)) "$trace" | sed -n 's/^[0-9]* ui \([0-9]*\) shown$/\1/p' | tr '\n' ' ')
mark "backpack opened"
step "backpack opened (I: screens ${backpack% })"
# The pointer on the first cell's icon (found by the icons' ground; else the middle of the first cell,
# 12, 319, 28 x 28 on the page at 0, 280, where the backpack's capture check then finds no icon) shows
# the item's document.
at=$(find_colour $icon_colour 6) || {
  at="26 333"
  step "no item icon found by its colour: the pointer goes on the first cell"
}
from=$(lines)
w=$(focus) && xdotool mousemove --window "$w" $at 2>/dev/null
trace_after "$from" "ui [0-9]* shown" || fail "the item's document"
settle
shot backpack
step "the item's document shown (the pointer on the icon at $at; sample-run-backpack.xwd)"
key_does t T "status window player page, full layout" || fail "the status window's full layout (T)"
mark "status window full"
settle
shot status
step "status window grown to its full layout (T; sample-run-status.xwd)"
key_does r R "status window robot page, full layout" || fail "the status window's robot page (R)"
mark "status window robot page"
step "status window turned to its robot page (R)"
key_does k K "ui $ui_skill shown" || fail "the skill window (K)"
mark "skill window opened"
settle
shot skill
step "skill window opened (K; sample-run-skill.xwd)"
# Esc closes the topmost window Esc may close, one a press: the skill window, the document, the backpack;
# the status window is not one of them. With none left it opens the system menu.
closed=
for _ in 1 2 3 4 5 6; do
  press Escape || fail "closing a window (Esc)"
  trace_after "$pressed_at" "ui [0-9]* \(hidden\|shown\)" || fail "closing a window (Esc changed no screen)"
  if since "$pressed_at" "ui $ui_system_menu shown"; then
    break
  fi
  closed="$closed$(tail -n +$((pressed_at + 1)) "$trace" | sed -n 's/^[0-9]* ui \([0-9]*\) hidden$/\1 /p')"
done
since "$pressed_at" "ui $ui_system_menu shown" || fail "the system menu (Esc)"
for id in $ui_skill $backpack; do
  case " $closed" in *" $id "*) ;; *) fail "closing screen $id with Esc" ;; esac
done
case " $closed" in *" $ui_status "*) fail "the status window stays (Esc closed it)" ;; esac
grep "ui $ui_status hidden" "$trace" >/dev/null && fail "the status window stays (it was closed)"
mark "windows closed"
step "skill window, document and backpack closed with Esc (screens ${closed% }), the status window stays"
mark "system menu opened"
settle
shot menu
step "system menu opened (Esc; sample-run-menu.xwd)"
key_does Escape Escape "ui $ui_system_menu hidden" || fail "closing the system menu (Esc)"
mark "system menu closed"
step "system menu closed (Esc)"
# Only into the session file: run-sample.sh ends its output with this line once the client has ended.
echo "session completed: every step played" >>"$session"
