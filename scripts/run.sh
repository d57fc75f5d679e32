#!/usr/bin/env bash
# Sets up, builds and runs the local test server on the sample scenario (data/sample/scenario.txt, or
# $QM_SCENARIO) and the client against it on the sample data shipped in data/sample, headless where no
# display exists; scripts/run-sample.sh does the run and says what its exit codes mean.
# It draws through OpenGL where a display or EGL is there (SDL's offscreen driver headless), through the
# recording device otherwise; QM_RENDER_DEVICE=recording or opengl chooses.
#
# The client starts only as the patcher starts it: with the installation type of the registry store
# (data/sample/registry.txt) as its first argument and a patcher running, so the stand-in patcher runs
# beside it. The run picks the server and the character by keys sent to the window (xdotool), so the client
# goes on into the region and shows the own avatar; without a display it runs under a virtual one
# (xvfb-run), and plays the sample session there (scripts/sample-session.sh), a line per step as it happens.
# The server's record, the client's output, error and log files and the session's captures are kept in
# build/sample-run/. The scenario's end, closing the window (or Ctrl-C) ends the run; with neither a display nor
# xvfb-run the client draws offscreen, stays at the server list and is ended after QM_RUN_SECONDS seconds
# (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec bash scripts/run-sample.sh "$PWD/build/game_qm" "$PWD/build/tools/patcherstandin/qm_patcher_standin" \
  "$PWD/build/tools/testserver/qm_testserver" "$PWD/data/sample" "${QM_SCENARIO:-$PWD/data/sample/scenario.txt}" \
  "$PWD/build/sample-run"
