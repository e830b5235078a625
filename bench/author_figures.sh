#!/bin/bash
# SPDX-License-Identifier: MIT
# Times the authors' tools on the demo and on a generated 20,000-block story, for the figures
# in the notes: the play-test of 1000 readings, the quicktest, and the graph as SVG.
#   bench/author_figures.sh build/storyplayer [BLOCKS]
set -u
player=$1
blocks=${2:-20000}
here=$(cd "$(dirname "$0")" && pwd)
demo=$here/../stories/demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/long_story.py" "$work/long" "$blocks"

run() {
  local what=$1
  shift
  local start end
  start=$(date +%s.%N)
  "$player" "$@" >"$work/out.txt" 2>&1
  local status=$?
  end=$(date +%s.%N)
  printf '%-44s %7.2f s  status %d  %s\n' "$what" "$(echo "$end - $start" | bc)" "$status" \
    "$(grep -m1 -E '^(Состояний|Прочтений)' "$work/out.txt")"
}

run "demo: --playtest --runs 1000" --playtest "$demo" --runs 1000
run "demo: --playtest --runs 1000 --battles both" --playtest "$demo" --runs 1000 --battles both
run "demo: --quicktest" --quicktest "$demo"
run "demo: --graph -o demo.svg" --graph "$demo" -o "$work/demo.svg"
run "$blocks blocks: --playtest --runs 1000" --playtest "$work/long" --runs 1000
run "$blocks blocks: --quicktest --states 20000" --quicktest "$work/long" --states 20000
run "$blocks blocks: --graph -o big.svg" --graph "$work/long" -o "$work/big.svg"
echo "graph files: $(ls "$work" | grep -c '^big-[0-9]*\.svg')"
