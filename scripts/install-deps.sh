#!/bin/sh
# Installs what VELK needs on Debian 12, when missing:
#   scripts/install-deps.sh [run]    what building and running it needs
#   scripts/install-deps.sh test     that, and what only the tests need
#   scripts/install-deps.sh --list run|test   prints the list and installs nothing
set -e
# Building and running: the compiler and build tools, the solvers, the
# window, the mesh import and the VTK export, the desktop's file tools, the
# Japanese font of the window, the tool that writes the manual pages, and
# pybind11 with numpy for the Python module.
RUN_PACKAGES="cmake ninja-build g++ pkg-config git
  libsuitesparse-dev libopenblas-pthread-dev
  libhypre-dev libopenmpi-dev openmpi-bin
  qt6-base-dev libqt6opengl6-dev qt6-translations-l10n
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libfreetype-dev libfontconfig-dev
  nlohmann-json3-dev shared-mime-info desktop-file-utils
  libgmsh-dev libseccomp-dev zlib1g-dev fonts-ipafont-gothic help2man
  pybind11-dev python3-dev python3-numpy"
# Only the tests: GoogleTest, VTK's Python reader of the exported files, the
# virtual X server, clang with libFuzzer for the fuzz targets, the AppStream
# validator and the Debian package tools of the install tests, pytest for the
# Python module, and Gmsh's tutorials, which the import must read.
TEST_PACKAGES="libgtest-dev libgmock-dev python3-vtk9
  xvfb xauth
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  appstream dpkg-dev fakeroot python3-pytest gmsh-doc"

if [ "${1:-}" = "--list" ]; then
  case "${2:-run}" in
    run) echo $RUN_PACKAGES ;;
    test) echo $TEST_PACKAGES ;;
    *) echo "install-deps.sh: --list takes run or test" >&2; exit 2 ;;
  esac
  exit 0
fi
case "${1:-run}" in
  run) PACKAGES=$RUN_PACKAGES ;;
  test) PACKAGES="$RUN_PACKAGES $TEST_PACKAGES" ;;
  *) echo "install-deps.sh: takes run or test" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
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
