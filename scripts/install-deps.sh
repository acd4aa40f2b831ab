#!/bin/sh
# Installs what building and testing VELK needs on Debian 12, when missing.
set -e
PACKAGES="cmake ninja-build g++ pkg-config git
  libgtest-dev libgmock-dev
  libsuitesparse-dev libopenblas-pthread-dev
  libhypre-dev libopenmpi-dev openmpi-bin
  qt6-base-dev libqt6opengl6-dev qt6-translations-l10n
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libfreetype-dev libfontconfig-dev
  nlohmann-json3-dev shared-mime-info desktop-file-utils
  libgmsh-dev zlib1g-dev python3-vtk9
  xvfb xauth fonts-ipafont-gothic
  clang-14 libclang-rt-14-dev libfuzzer-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q $missing
