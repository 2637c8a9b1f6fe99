#!/usr/bin/env bash
# Two reproducible 1080x1920 pictures of the dining room, for checking how
# clients look in play:
#   walk_in.png          a new game 14 s in: the first clients walking in from the street
#   full_restaurant.png  every fast-food seat bought, 25 s in: clients seated with their bubbles
# Each picture starts from a fresh copy of its save in a throw-away folder, with
# a fixed seed, so the same build draws the same picture.
#   bench/shots/take_shots.sh [build/app/mergerow] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../../build/app/mergerow}"
out="${2:-/tmp/mergerow-shots}"
mkdir -p "$out"

# shot NAME SECONDS [SAVE]: draws NAME.png after SECONDS of play from SAVE (none: a new game).
shot() {
  local data
  data="$(mktemp -d /tmp/mergerow-shot-XXXXXX)"
  if [ -n "${3:-}" ]; then cp "$here/$3" "$data/Data.str"; fi
  "$game" --screenshot "$out/$1.png" --size 1080x1920 --seconds "$2" --seed 1 --data-dir "$data" > /dev/null 2>&1
  rm -rf "$data"
  echo "$out/$1.png"
}

shot walk_in 14
shot full_restaurant 25 full_fast_food.json
