#!/bin/sh
# Installs what is missing, builds, installs VELK into the user's prefix
# ~/.local (no root needed; scripts/install.sh says where everything went)
# and starts it on the bundled, calculated flow example. Without a display
# (or with an X display that is not there) it says so before building
# anything.
set -e
cd "$(dirname "$0")/.."
# The same test as the program's own: a platform other than X, a Wayland
# display, or an X display.
platform=${QT_QPA_PLATFORM:-}
if [ -n "$platform" ] && [ "${platform#xcb}" = "$platform" ]; then
  display=$platform
elif [ -z "$platform" ] && [ -n "${WAYLAND_DISPLAY:-}" ]; then
  display=$WAYLAND_DISPLAY
else
  display=${DISPLAY:-}
fi
if [ -z "$display" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it on a desktop, or install velk-cli alone with scripts/install.sh ~/.local (the window can run under a virtual X server: xvfb-run -a velk)" >&2
  exit 1
fi
# A local X display ([unix]:N[.S]) has its socket; a display over the
# network is left to the program to try.
case $display in
  :* | unix:*)
    number=${display#*:}
    number=${number%%.*}
    if [ "$display" = "${DISPLAY:-}" ] && [ ! -S "/tmp/.X11-unix/X$number" ]; then
      echo "run.sh: no display found (cannot connect to the X server DISPLAY=$display); run it on a desktop, or install velk-cli alone with scripts/install.sh ~/.local (the window can run under a virtual X server: xvfb-run -a velk)" >&2
      exit 1
    fi
    ;;
esac
prefix="$HOME/.local"
scripts/install.sh "$prefix"
exec "$prefix/bin/velk" examples/flow-channel-solved.velk
