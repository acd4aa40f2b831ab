#!/bin/sh
# Installs what is missing, builds, and runs VELK on the bundled flow example.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/cli/velk-cli solve examples/flow-channel.velk
