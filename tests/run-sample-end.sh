#!/bin/bash
# Two ends of the sample run (scripts/run-sample.sh), driven into the region without a session, once the
# game stage has drawn:
#   fault   the client takes a screenshot (Ctrl+P) and is then made to fault (SIGSEGV); the run's folder
#           must then hold the screenshot, the crash report the client named (in its working folder,
#           joined with '/') and the crash folder beside its logs
#   closed  another program destroys the client's window (xdotool windowclose): the run ends with 4 (the
#           client closed before the scenario's end), the client said why, and no fault was reported
#
#   run-sample-end.sh CASE RUN_SAMPLE GAME_QM PATCHER_STANDIN QM_TESTSERVER SAMPLE_DIR OUT_DIR
set -u
case_name=$1 run_sample=$2 game=$3 patcher=$4 server=$5 sample=$6 out=$7
tmp=$(mktemp -d)
rm -rf "$out"
mkdir -p "$out"
trap 'kill "$run_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
fail() {
  echo "run-sample-end $case_name: $*" >&2
  [ -f "$tmp/run.out" ] && cat "$tmp/run.out" >&2
  [ -f "$out/client.out" ] && tail -20 "$out/client.out" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no X display"
command -v xdotool >/dev/null || fail "no xdotool"
seconds=${QM_SAMPLE_SECONDS:-60}
sed "s/^duration .*/duration $seconds/" "$sample/scenario.txt" >"$tmp/scenario.txt"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} QM_SESSION=0
bash "$run_sample" "$game" "$patcher" "$server" "$sample" "$tmp/scenario.txt" "$out" >"$tmp/run.out" 2>&1 &
run_pid=$!
# Waits (bounded) until the command succeeds while the run goes on.
until_true() {
  for _ in $(seq 1 $(((seconds + 5) * 10))); do
    "$@" && return 0
    kill -0 "$run_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
drawn() { awk '/screen game ready/ { s = 1 } s && /present$/ { f = 1 } END { exit !f }' "$out/client-steps.txt" 2>/dev/null; }
until_true drawn || fail "the game stage never drew"
client=$(pgrep -P "$run_pid" -x game_qm | head -1)
[ -n "$client" ] || fail "no client under the run"
work=$(readlink "/proc/$client/cwd")
window=$(xdotool search --name "GameTitle Ver.2.1.3.6" | head -1)
[ -n "$window" ] || fail "no client window"
if [ "$case_name" = closed ]; then
  xdotool windowclose "$window" || fail "xdotool could not destroy the window"
  # The end is bounded: a client stuck on its way out fails here, not at the test's time limit.
  for _ in $(seq 1 600); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$run_pid" 2>/dev/null && fail "the run did not end after the window was destroyed"
  wait "$run_pid"
  rc=$?
  [ "$rc" -eq 4 ] || fail "the run ended with $rc, not 4"
  grep -qF "window: destroyed from outside" "$out/client.err" || fail "the loss of the window was not told"
  ! grep -qi "access violation\|Program terminal by exception" "$out/client.out" "$out/client.err" ||
    fail "a fault was reported"
  ! compgen -G "$out/game_qm_*.er" >/dev/null || fail "a crash report was written"
  echo "run-sample-end $case_name: ok"
  exit 0
fi
shot() { compgen -G "$work/Screenshot/*.bmp" >/dev/null; }
for _ in 1 2 3 4 5; do
  xdotool windowactivate --sync "$window" key --window "$window" ctrl+p 2>/dev/null ||
    xdotool key --window "$window" ctrl+p
  until_true shot && break
done
shot || fail "Ctrl+P wrote no screenshot"
kill -SEGV "$client"
wait "$run_pid"
rc=$?
[ "$rc" -ne 0 ] || fail "the run took the fault for a normal end"
compgen -G "$out/Screenshot/*.bmp" >/dev/null || fail "the screenshot was not kept"
compgen -G "$out/crash/*" >/dev/null || fail "the crash folder was not kept"
named=$(grep -aho "saved to file - '[^']*'" "$out/client.out" "$out/client.err" | head -1 | sed "s/^saved to file - '//; s/'$//")
[ -n "$named" ] || fail "no crash report named"
[ "$(dirname "$named")" = "$work" ] || fail "the report is named in '$(dirname "$named")', not the client's folder $work"
[ -f "$out/$(basename "$named")" ] || fail "the report $(basename "$named") was not kept"
grep -q "kept from the client's folder in $out: " "$tmp/run.out" || fail "the run did not say what it kept"
echo "run-sample-end $case_name: ok"
