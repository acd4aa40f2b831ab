#!/bin/sh
# Makes the README's pictures from the real program under a virtual X
# server: docs/screenshot.png, the calculated flow example with the velocity
# potential shown, docs/fin-heat-temperature.png, the temperature of the
# calculated heat example, docs/duct-acoustic-level.png and
# docs/duct-acoustic-sweep.png, the sound pressure level of the calculated
# acoustic example and its frequency-step result window, and
# docs/structure-vonmises.png, the von Mises stress of the calculated plate
# example on its deformed shape.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh build -DVELK_BUILD_TESTS=ON
mkdir -p docs
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A settings file of its own, so that the pictures show the defaults.
shot() {
  XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x1024x24" build/app/velk-screenshot "$@"
  echo "$1"
}
shot docs/screenshot.png examples/flow-channel-solved.velk "速度ﾎﾟﾃﾝｼｬﾙφ"
shot docs/fin-heat-temperature.png examples/fin-heat-solved.velk "温度T"
shot docs/duct-acoustic-level.png examples/duct-acoustic-solved.velk "音圧ﾚﾍﾞﾙdB"
shot docs/duct-acoustic-sweep.png examples/duct-acoustic-solved.velk "周波数ｽﾃｯﾌﾟ"
shot docs/structure-vonmises.png examples/plate-structure-solved.velk "VonMises"
