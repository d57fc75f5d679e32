#!/usr/bin/env bash
# Makes the README's two pictures again from a sample run: the HUD after the fight (the capture taken
# once the other player has said its line, sample-run-board.png) and the backpack with the item's
# document (sample-run-backpack.png), copied to docs/sample-run-hud.png and docs/sample-run-backpack.png.
#
#   sample-pictures.sh [RUN_FOLDER]
#
# Without a folder the README's run command plays the session first (ending the scenario once it is over)
# and its build/sample-run/ is taken. The run must have played the session whole.
set -euo pipefail
cd "$(dirname "$0")/.."
from=${1:-}
if [ -z "$from" ]; then
  QM_END_PLAYED=1 bash scripts/run.sh
  from=build/sample-run
fi
grep -q '^session completed' "$from/session.txt" || {
  echo "sample-pictures: the run in $from did not play the session whole" >&2
  exit 1
}
for pair in board:hud backpack:backpack; do
  png=$from/sample-run-${pair%%:*}.png
  [ -f "$png" ] || {
    echo "sample-pictures: no $png" >&2
    exit 1
  }
  cp "$png" "docs/sample-run-${pair#*:}.png"
done
echo "sample-pictures: docs/sample-run-hud.png and docs/sample-run-backpack.png made from $from"
