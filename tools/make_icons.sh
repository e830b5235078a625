#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the menu icon (packaging/storyplayer.svg) as the PNG sizes desktops look for:
# packaging/icons/storyplayer-<size>.png. Run after changing the SVG; the PNGs are kept in git.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" packaging/storyplayer.svg \
    -o "packaging/icons/storyplayer-$size.png"
done
