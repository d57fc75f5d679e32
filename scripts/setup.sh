#!/usr/bin/env bash
# Installs, only when missing, every Debian package the build, the tests and the client need.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libgsl-dev libboost-dev python3.11-dev swig libsdl2-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libssl-dev libfreetype-dev libfontconfig-dev fonts-wqy-zenhei
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth x11-apps x11-utils xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
