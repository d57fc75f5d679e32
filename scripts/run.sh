#!/usr/bin/env bash
# Sets up, builds and runs the client on the sample data shipped in data/sample, headless where no display exists.
# It draws through OpenGL where a display or EGL is there (SDL's offscreen driver headless), through the
# recording device otherwise; QM_RENDER_DEVICE=recording or opengl chooses.
#
# The client starts only as the patcher starts it: with the installation type of the registry store
# (data/sample/registry.txt) as its first argument and a patcher running, so the stand-in patcher runs
# beside it. Closing the window (or Ctrl-C) ends the run; headless the run ends by itself after
# QM_RUN_SECONDS seconds (default 10). A normal end is reported as success.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bin=$PWD/build/game_qm
patcher=$PWD/build/tools/patcherstandin/qm_patcher_standin
cd data/sample
export QM_REGISTRY=${QM_REGISTRY:-$PWD/registry.txt}
limit=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  limit=(timeout -s TERM "${QM_RUN_SECONDS:-10}")
fi
"$patcher" 86400 >/dev/null &
patcher_pid=$!
trap 'kill "$patcher_pid" 2>/dev/null || true' EXIT
status=0
"${limit[@]}" "$bin" 5 sample "$@" || status=$?
# 318 after a run, seen as 62; a run ended by the time limit is a normal end too.
if [ "$status" -eq 62 ] || [ "$status" -eq 124 ]; then
  exit 0
fi
exit "$status"
