#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# storyplayer --export-web as an author runs it: the demo written as a site, a story with
# errors refused with its findings, and a player that finds no web reader saying how to get it.
#   tests/cli/export_web.sh PLAYER DEMO_FOLDER FAULTY_STORY
set -uo pipefail
player=$1
demo=$2
faulty=$3
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A stand-in web reader: the files the command copies, the page with its marker.
web=$scratch/web
mkdir -p "$web/reader"
printf '<meta name="storyplayer-story" content="">\n' >"$web/index.html"
for f in reader.css storyplayer.js storyplayer.wasm reader/announce.js reader/battle.js \
  reader/battle-rules.js reader/bookmarks.js reader/engine.js reader/loading.js reader/main.js \
  reader/map.js reader/map-picture.png reader/page.js reader/saves.js reader/settings.js \
  reader/sound.js reader/typewriter.js; do
  echo "$f" >"$web/$f"
done

# expect STATUS STREAM PATTERN -- ARGS...: STREAM is out or err, PATTERN a grep -E pattern.
expect() {
  local status=$1 stream=$2 pattern=$3
  shift 4
  "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -Eq -- "$pattern" "$scratch/$stream"; then
    echo "FAIL: $* -> status $got (expected $status), $stream:" >&2
    cat "$scratch/out" "$scratch/err" >&2
    failed=1
  fi
}
check() {
  if ! eval "$1"; then
    echo "FAIL: $1" >&2
    failed=1
  fi
}

export STORYPLAYER_WEB_DIR=$web
expect 0 out 'Всего файлов: [0-9]+' -- "$player" --export-web "$demo" -o "$scratch/site"
check '[ -f "$scratch/site/story/well/story.pas" ] && [ -f "$scratch/site/storyplayer.wasm" ]'
check 'grep -q "content=\"story/\"" "$scratch/site/index.html"'
check 'grep -q "<td>story/road.jpg</td>" "$scratch/site/contents.html"'
check 'cmp -s "$demo/road.jpg" "$scratch/site/story/road.jpg"'
# Written again over itself: an earlier export is replaced.
expect 0 out 'contents.html' -- "$player" --export-web "$demo" -o "$scratch/site"
expect 1 err 'Сайт не записан: в истории есть ошибки' -- "$player" --export-web "$faulty" -o "$scratch/bad"
expect 1 out 'ошибка' -- "$player" --export-web "$faulty" -o "$scratch/bad"
check '[ ! -e "$scratch/bad" ]'
expect 2 err 'Укажите папку сайта' -- "$player" --export-web "$demo"
expect 1 err 'внутри истории' -- "$player" --export-web "$demo" -o "$demo/site"
check '[ ! -e "$demo/site" ]'

# A copy of the player away from any build or install, told of no web reader.
mkdir -p "$scratch/bin"
cp "$player" "$scratch/bin/storyplayer"
unset STORYPLAYER_WEB_DIR
if [ ! -f /usr/share/storyplayer/web/storyplayer.wasm ]; then
  expect 1 err 'собран без веб-читалки' -- "$scratch/bin/storyplayer" --export-web "$demo" -o "$scratch/none"
  expect 1 err 'web/build.sh' -- "$scratch/bin/storyplayer" --export-web "$demo" -o "$scratch/none"
  check '[ ! -e "$scratch/none" ]'
fi
exit $failed
