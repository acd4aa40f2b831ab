#!/bin/sh
# Makes the README's pictures from the real program under a virtual X
# server: docs/screenshot.png, the calculated flow example with the velocity
# potential shown, and docs/fin-heat-temperature.png, the temperature of the
# calculated heat example.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
mkdir -p docs
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A settings file of its own, so that the picture shows the defaults.
XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/app/velk-screenshot docs/screenshot.png examples/flow-channel-solved.velk "速度ﾎﾟﾃﾝｼｬﾙφ"
XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/app/velk-screenshot docs/fin-heat-temperature.png examples/fin-heat-solved.velk "温度T"
echo "docs/screenshot.png docs/fin-heat-temperature.png"
