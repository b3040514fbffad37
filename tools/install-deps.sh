#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent; runs apt-get update once per call. Needs root (or sudo).
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev lld python3
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # foundation
  zlib1g-dev libpng-dev libtinyxml-dev libcurl4-openssl-dev libmd-dev
  # physics
  libbox2d-dev
  # rendering: Mesa's EGL and GLES 2.0 (llvmpipe when headless), window and input
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev
  # text
  libfreetype-dev fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei
  # audio
  libopenal-dev libogg-dev libvorbis-dev libmpg123-dev
  # MP3 test fixtures are encoded at test build time
  libmp3lame-dev
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}" >/dev/null
echo "install-deps: ${#PACKAGES[@]} packages present"
