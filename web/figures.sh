#!/bin/sh
# SPDX-License-Identifier: MIT
# The web reader's figures beside the desktop player's, in one run on this machine:
#   web/figures.sh WEB_BUILD SITE [NATIVE_BUILD]
# WEB_BUILD: web/build.sh's folder; SITE: the demo written by storyplayer --export-web;
# NATIVE_BUILD: a build with -DSTORYPLAYER_BENCH=ON (its bench/start_up_bench and
# bench/bot_search_bench), optimised (RelWithDebInfo or Release). Without it, only the web side.
set -eu
cd "$(dirname "$0")/.."
web=$1
site=$2
native=${3:-}

gz() { gzip -9c "$@" | wc -c; }
kb() { awk -v b="$1" 'BEGIN { printf "%.1f KB", b / 1024 }'; }

echo "== sizes, gzip -9 (the page without the story)"
wasm=$(gz "$web/storyplayer.wasm")
js=$(gz "$web/storyplayer.js")
page=$(cat "$web/index.html" "$web/reader.css" "$web"/reader/*.js | gz)
picture=$(gz "$web/reader/map-picture.png")
echo "storyplayer.wasm      $(kb "$wasm")"
echo "storyplayer.js        $(kb "$js")"
echo "html + css + modules  $(kb "$page")"
echo "map picture           $(kb "$picture")"
echo "whole page            $(kb $((wasm + js + page + picture)))  (goal: under 400 KB)"

echo "== cold start to the first page shown"
node web/tests/figures.mjs "$site" 7 | sed 's/^/chromium (web reader): /'
if [ -n "$native" ] && [ -x "$native/bench/start_up_bench" ]; then
  # The desktop player from its start to the first frame of the demo's first page.
  run() { "$native/bench/start_up_bench" --benchmark_filter=StartToFirstFrame \
    --benchmark_format=json 2>/dev/null; }
  if [ -z "${DISPLAY:-}" ]; then
    out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$native/bench/start_up_bench" \
      --benchmark_filter=StartToFirstFrame --benchmark_format=json 2>/dev/null)
  else
    out=$(run)
  fi
  echo "$out" | node -e 'let s = ""; process.stdin.on("data", (d) => s += d).on("end", () => {
    const b = JSON.parse(s).benchmarks[0];
    console.log(`desktop player: {"first_frame_ms": ${Math.round(b.player_ms)}, "bare_qt_window_ms": ${Math.round(b.bare_ms)}}`);
  });'
fi

echo "== a bot decision (the bench's two hands, median ms after warm-up runs)"
# Both sides search on one thread: the bot's search starts none, and Google Benchmark runs
# each repetition on the calling thread. The first decision is the engine's baseline code.
# Node 20 would fetch the .wasm by URL, which a file path is not.
wasmBot=$(node --no-experimental-fetch "$web/bot_decision.js")
echo "wasm (node, one thread):           $wasmBot"
if [ -n "$native" ] && [ -x "$native/bench/bot_search_bench" ]; then
  nativeBot=$("$native/bench/bot_search_bench" --benchmark_filter='^BM_FastSearch(Sampled)?/' \
    --benchmark_format=json 2>/dev/null | node -e 'let s = ""; process.stdin.on("data", (d) => s += d).on("end", () => {
      const m = (name) => JSON.parse(s).benchmarks.find((b) => b.name === `${name}/repeats:15_median`).real_time;
      console.log(JSON.stringify({ costliest_ms: m("BM_FastSearch"), sampled_ms: m("BM_FastSearchSampled") }));
    });')
  echo "native (one thread, like the wasm): $nativeBot"
  node -e 'const w = JSON.parse(process.argv[1]), n = JSON.parse(process.argv[2]);
    for (const k of ["costliest_ms", "sampled_ms"]) console.log(`${k.replace("_ms", "")}: wasm / native = ${(w[k] / n[k]).toFixed(2)} (goal: within 2)`);' \
    "$wasmBot" "$nativeBot"
fi
