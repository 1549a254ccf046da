#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests), and starts the host program with the
# given arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The host loads the designer library; both depend on the program folder's data.
"$here/scripts/setup.sh" tessaly_app veltora veltora-batch
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found; start it under a virtual one: xvfb-run -a $here/run.sh $*"
  exit 1
fi
exec "$here/build/bin/tessaly_app" "$@"
