#!/bin/sh
# Writes pictures of the designer's screens into the given folder (default: screenshots/), under a
# virtual X server at 96 dpi. Extra arguments name the scenes to take; --list lists them.
# SCREEN sets the virtual screen (default 1280x1024); QT_SCALE_FACTOR passes on to the program, so
#   SCREEN=1024x768 tools/screenshots.sh small
#   QT_SCALE_FACTOR=2 SCREEN=2560x2048 tools/screenshots.sh double
# take the same screens on a small screen and at 200 %.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
out=${1:-screenshots}
[ $# -gt 0 ] && shift
screen=${SCREEN:-1280x1024}
cmake --build "$build" --target veltora-screenshots >/dev/null
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
exec xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" \
    "$build/bin/veltora-screenshots" --output "$out" "$@"
