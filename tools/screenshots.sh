#!/bin/sh
# Writes pictures of the designer's screens into the given folder (default: screenshots/), under a
# virtual X server at 96 dpi. Extra arguments name the scenes to take; --list lists them.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
out=${1:-screenshots}
[ $# -gt 0 ] && shift
cmake --build "$build" --target veltora-screenshots >/dev/null
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$build/bin/veltora-screenshots" --output "$out" "$@"
