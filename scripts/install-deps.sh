#!/usr/bin/env bash
# Installs the Debian packages Quillfen needs to build, run and test.
# Quick and silent when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-charts-dev
  libqt6opengl6-dev
  qt6-multimedia-dev
  qt6-qpa-plugins
  libgl-dev
  fonts-dejavu-core
  python3
  # The tests that need a real window system run on a private X server with
  # a window manager (scripts/with-window-manager.sh); they send clicks
  # through XTest and read the stacking order through Xlib.
  xvfb
  xauth
  openbox
  x11-utils
  libx11-6
  libxtst6
)

# Only `make translations` needs Qt's lupdate.
if [ "${1:-}" = "--translations" ]; then
  PACKAGES=(qt6-l10n-tools python3)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
