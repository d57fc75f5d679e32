#!/usr/bin/env bash
# Installs, only when missing, every Debian package the build, the tests and the client need. It says one
# line per group that has missing packages; apt's own output goes to a log, shown only when it fails.
set -euo pipefail

groups=(
  "build tools|g++ cmake ninja-build ccache pkg-config git"
  "test and benchmark libraries|libgtest-dev libgmock-dev libbenchmark-dev"
  "fuzzing compiler|clang libclang-rt-dev lld"
  "base libraries|zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libgsl-dev libboost-dev python3.11-dev swig libsdl2-dev"
  "media libraries|libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev"
  "crypto and font libraries, fonts|libssl-dev libfreetype-dev libfontconfig-dev fonts-wqy-zenhei"
  "OpenGL through Mesa|libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0"
  "virtual display and window tools|xvfb xauth x11-apps x11-utils xdotool"
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for g in "${groups[@]}"; do
  name=${g%%|*}
  lacking=()
  for p in ${g#*|}; do
    installed "$p" || lacking+=("$p")
  done
  if [ ${#lacking[@]} -gt 0 ]; then
    echo "setup: installing the $name (${lacking[*]})"
    missing+=("${lacking[@]}")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  log=$(mktemp)
  if ! { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "setup: the installation failed (apt's output above)" >&2
    exit 1
  fi
  rm -f "$log"
fi
