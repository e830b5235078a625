#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the engine as WebAssembly with Debian's emscripten and lays out the whole site beside
# it (page, scripts, the demo story with its list of files): web/build.sh [folder, default build-web]
set -eu
cd "$(dirname "$0")/.."
out=${1:-build-web}
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emcmake cmake -S . -B "$out" -DSTORYPLAYER_WEB=ON -DSTORYPLAYER_GUI=OFF -DBUILD_TESTING=OFF \
  -DSTORYPLAYER_BENCH=OFF >/dev/null
cmake --build "$out" -j2

# Serve the folder with any static server: python3 -m http.server -d "$out"
cp web/index.html web/reader.css "$out"/
rm -rf "$out/reader" "$out/demo"
cp -r web/reader "$out/reader"
cp resources/map/country.png "$out/reader/map-picture.png"
cp -r stories/demo "$out/demo"
# The page cannot list a served folder, so it reads the demo's files from this manifest.
node -e '
  const fs = require("fs"), path = require("path");
  const root = process.argv[1];
  const walk = (dir) => fs.readdirSync(path.join(root, dir), { withFileTypes: true })
    .flatMap((e) => e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
  const files = walk("").map((f) => f.split(path.sep).join("/")).sort();
  fs.writeFileSync(path.join(root, "manifest.json"), JSON.stringify({ name: "demo", files }, null, 1));
' "$out/demo"

for f in storyplayer.wasm storyplayer.js index.html reader.css; do
  printf '%-20s %8d bytes, %8d gzipped\n' "$f" "$(wc -c <"$out/$f")" "$(gzip -9c "$out/$f" | wc -c)"
done
printf '%-20s %8d bytes, %8d gzipped\n' "reader/*.js" "$(cat "$out"/reader/*.js | wc -c)" \
  "$(cat "$out"/reader/*.js | gzip -9c | wc -c)"
