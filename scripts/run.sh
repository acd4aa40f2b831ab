#!/bin/sh
# Installs what is missing, builds, and starts VELK on the bundled,
# calculated flow example.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/app/velk examples/flow-channel-solved.velk
