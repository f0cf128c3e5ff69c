#!/usr/bin/env bash
# Installs what is missing, builds Zorb32 and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --target Zorb32
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so the Zorb32 window cannot be shown."
  echo "Start it from a desktop session, or inside a virtual display:  xvfb-run -a build/Zorb32"
  exit 1
fi
exec build/Zorb32 "$@"
