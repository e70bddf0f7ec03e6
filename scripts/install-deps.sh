#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only packages that are missing are installed, so a ready machine pays nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libcups2-dev
  lrzsz
  python3
  poppler-utils
  cups-daemon cups-client cups-filters-core-drivers # the print tests run a print scheduler of their own
  locales
  dbus-daemon
  libxcb1-dev libx11-dev libxtst-dev xvfb openbox # held keys: the program asks the X server; tests run one of their own
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
