#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game in a window.
# Without a display it takes a screenshot and plays a short headless run instead.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
if [ $# -gt 0 ]; then exec ./build/app/mergerow "$@"; fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then exec ./build/app/mergerow; fi
echo "play.sh: no display here; writing build/screenshot.png and playing 20 s headless instead"
./build/app/mergerow --screenshot build/screenshot.png --seconds 3
exec ./build/app/mergerow --headless --seconds 20
