#!/bin/sh
# Builds the engine as WebAssembly with Debian's emscripten and plays the demo story through
# it in Node: web/build.sh [build folder, default build-web]
set -eu
cd "$(dirname "$0")/.."
out=${1:-build-web}
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emcmake cmake -S . -B "$out" -DSTORYPLAYER_WEB=ON -DSTORYPLAYER_GUI=OFF -DBUILD_TESTING=OFF \
  -DSTORYPLAYER_BENCH=OFF >/dev/null
cmake --build "$out" -j2
# Beside the module, the folder is the whole site: python3 -m http.server -d "$out"
cp web/index.html web/reader.js "$out"/
node web/tests/smoke.mjs "$out"

for f in "$out/storyplayer.wasm" "$out/storyplayer.js"; do
  printf '%-28s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$(wc -c <"$f")" \
    "$(gzip -9c "$f" | wc -c)"
done
