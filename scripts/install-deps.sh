#!/usr/bin/env bash
# Installs what building, running and testing the program needs (Debian 12, as root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
  libsdl2-dev
  libespeak-ng-dev espeak-ng-data espeak-ng
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  libbrlapi-dev brltty python3-brlapi
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick twm xfonts-base metacity
  at-spi2-core dbus-x11 python3-pyatspi python3-gi
  pulseaudio pulseaudio-utils libpulse-dev sox bc time
  graphviz
  desktop-file-utils appstream orca
  dpkg-dev lintian
  yabasic brandy bwbasic
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
