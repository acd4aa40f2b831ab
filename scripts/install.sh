#!/bin/sh
# Installs VELK into a prefix (default /usr/local; a user prefix such as
# ~/.local needs no root): velk, velk-cli and velk-screenshot in PREFIX/bin,
# help pages, icons and examples in PREFIX/share/velk, the desktop entry,
# the .velk MIME type and the icon where the desktop finds them.
#   scripts/install.sh [PREFIX]
set -e
cd "$(dirname "$0")/.."
prefix=${1:-/usr/local}
case "$prefix" in
  /*) ;;
  *) prefix="$(pwd)/$prefix" ;;
esac
scripts/install-deps.sh run
scripts/build.sh build -DVELK_BUILD_TESTS=OFF

# Root only where the prefix needs it.
SUDO=""
probe="$prefix"
while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
if [ ! -w "$probe" ] && [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO cmake --install build --prefix "$prefix" >/dev/null

# Let the desktop know the new MIME type, entry and icon (where its tools are).
share="$prefix/share"
if command -v update-mime-database >/dev/null 2>&1; then $SUDO update-mime-database "$share/mime" >/dev/null 2>&1 || true; fi
if command -v update-desktop-database >/dev/null 2>&1; then $SUDO update-desktop-database "$share/applications" >/dev/null 2>&1 || true; fi
if command -v gtk-update-icon-cache >/dev/null 2>&1; then $SUDO gtk-update-icon-cache -q -t "$share/icons/hicolor" >/dev/null 2>&1 || true; fi

echo "VELK is installed in $prefix: velk, velk-cli and velk-screenshot in $prefix/bin, the examples in $share/velk/examples."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "$prefix/bin is not on your PATH; add it with: export PATH=\"$prefix/bin:\$PATH\"" ;;
esac
