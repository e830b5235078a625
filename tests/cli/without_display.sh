#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a terminal user starts it, with no display: every line below ends with its
# exit status and its words on the right stream, and none needs a window.
#   tests/cli/without_display.sh PLAYER DEMO_FOLDER
set -uo pipefail
player=$1
demo=$2
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect STATUS STREAM PATTERN -- ARGS...: STREAM is out or err, PATTERN a grep -E pattern.
expect() {
  local status=$1 stream=$2 pattern=$3
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$player" "$@" \
    >"$scratch/out" 2>"$scratch/err" </dev/null
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -Eq -- "$pattern" "$scratch/$stream"; then
    echo "FAIL: storyplayer $* -> status $got (expected $status), $stream:" >&2
    cat "$scratch/out" "$scratch/err" >&2
    failed=1
  fi
}

expect 0 out '--playtest \[ПАПКА\] \[--runs N\]' -- --help
expect 0 out '^storyplayer [0-9]+\.[0-9]+\.[0-9]+$' -- --version
expect 0 out 'MIT' -- --version
expect 2 err '^storyplayer: неизвестный параметр «--bogus»$' -- --bogus
expect 2 err '^Подробнее: storyplayer --help$' -- --bogus
expect 1 err '^storyplayer: папки истории «/nonexistent/story» нет$' -- /nonexistent/story
# A story.pas path is taken as its folder: the program gets as far as needing a display.
expect 1 err '^storyplayer: нет дисплея' -- "$demo/story.pas"
expect 1 err '^storyplayer: нет дисплея' -- "$demo"
# An author's start is checked before anything needs a display.
expect 2 err '^storyplayer: начать с блока 9999 нельзя: в истории блоки от 0 до [0-9]+$' -- "$demo" --start 9999
expect 2 err '^storyplayer: переменной «Nobody» в истории нет \(есть: Level' -- "$demo" --start 0 --set Nobody=1
expect 1 err '^storyplayer: нет дисплея' -- "$demo" --start 0 --set Level=2 --watch
expect 0 out 'Прочтений: 2' -- --playtest="$demo" --runs=2 --allow-no-ending
expect 2 err 'После -o нужен файл' -- --graph "$demo" -o "$scratch/graph.png"
exit $failed
