#!/bin/sh
# Writes pictures of the designer's screens into the given folder (default: screenshots/), under a
# virtual X server at 96 dpi whose screen is SCREEN pixels (default 1280x1024; for example
# SCREEN=1024x768 or SCREEN=1920x1080); the host window fills the screen, as it does maximised.
# Extra arguments name the scenes to take; --list lists them.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
out=${1:-screenshots}
[ $# -gt 0 ] && shift
cmake --build "$build" --target veltora-screenshots >/dev/null
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
screen=${SCREEN:-1280x1024}
exec xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" \
    "$build/bin/veltora-screenshots" --output "$out" "$@"
