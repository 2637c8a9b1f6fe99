#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: tests and
# benchmarks are ./scripts/test.sh's), and runs it in a window.
# Without a display it takes a screenshot and plays a short headless run
# instead, both on a temporary save, so the player's own is never touched.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh mergerow
if [ $# -gt 0 ]; then exec ./build/app/mergerow "$@"; fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then exec ./build/app/mergerow; fi
data=$(mktemp -d "${TMPDIR:-/tmp}/mergerow-play-XXXXXX")
trap 'rm -rf "$data"' EXIT
echo "play.sh: no display here; writing build/screenshot.png and playing 20 s headless instead (on a temporary save)"
./build/app/mergerow --screenshot build/screenshot.png --seconds 3 --data-dir "$data"
./build/app/mergerow --headless --seconds 20 --data-dir "$data"
