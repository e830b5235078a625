#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the demo for the AppStream metadata: a page, a battle and the campaign map,
# each taken from a fresh copy of the demo resumed at that page, on an X server of its own.
#   tools/make_screenshots.sh [PLAYER] [OUT_DIR]   (defaults: build/storyplayer, packaging/screenshots/)
# Needs xvfb-run and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
player=$(realpath "${1:-build/storyplayer}")
out=$(realpath -m "${2:-packaging/screenshots}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SAVE SECONDS: the demo resumed from SAVE (block, Level, scores), taken once the
# page has had SECONDS to appear (the typewriter types the first page).
shot() {
  local name=$1 save=$2 wait=$3
  rm -rf "$work/demo" && cp -r stories/demo "$work/demo"
  printf '%b' "$save" >"$work/demo/save.txt"
  rm -f "$work/demo/campaign.txt"
  HOME="$work" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" "$2" & pid=$!
    sleep "$4"
    import -window root "$3" && convert "$3" -trim +repage "$3"
    kill $pid; wait $pid 2>/dev/null || true' _ "$player" "$work/demo" "$out/$name.png" "$wait"
  echo "$out/$name.png"
}

shot page '0\r\n0\r\n0\r\n0\r\n\r\n\r\n' 15
shot battle '16\r\n0\r\n0\r\n0\r\n\r\n\r\n' 4
shot map '19\r\n10\r\n0\r\n0\r\n\r\n\r\n' 4
