#!/bin/sh
# Makes docs/screenshot.png from the real program under a virtual X server:
# the calculated flow example with the velocity potential shown.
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
echo "docs/screenshot.png"
