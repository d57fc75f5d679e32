#!/usr/bin/env bash
# Sets up, builds and runs the client on the sample data shipped in data/sample, headless where no display exists.
# It draws through OpenGL where a display or EGL is there (SDL's offscreen driver headless), through the
# recording device otherwise; QM_RENDER_DEVICE=recording or opengl chooses.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bin=$PWD/build/game_qm
cd data/sample
if [ -z "${DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi
exec "$bin" "$@"
