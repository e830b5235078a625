#!/bin/bash
# SPDX-License-Identifier: MIT
# The authors' tools as an author runs them: exit status and the words that matter, one line
# of the table per case. Usage: author_tools.sh STORYPLAYER DEMO FIXTURES SYNTAX_XML
set -u
player=$1 demo=$2 fixtures=$3 syntax=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# status | text the output must hold | arguments
cases=(
  "1|Ни одно прочтение не дошло до концовки|--playtest $fixtures/author_no_ending --runs 3 --choices 20"
  "0|Начало прочтений: начало истории|--playtest $fixtures/author_no_ending --runs 3 --choices 20 --allow-no-ending"
  "0|победа или поражение наугад|--playtest $demo --runs 5 --battles both"
  "2|После --battles нужно|--playtest $demo --battles never"
  "1|Блока 99 нет в истории|--playtest $demo --runs 1 --from 99"
  "0|Начало прочтений: блок 3 (--from)|--playtest $demo --runs 2 --from 3 --allow-no-ending"
  "0|Концовки: 26|--quicktest $demo --from 18"
  "1|блок 0|--quicktest $fixtures/author_no_ending"
  "2|--states и --from ждут|--quicktest $demo --states 0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want text args <<<"$c"
  # shellcheck disable=SC2086
  out=$("$player" $args 2>&1)
  got=$?
  if [[ $got != "$want" || $out != *"$text"* ]]; then
    echo "FAIL: storyplayer $args: status $got (want $want), output:"
    echo "$out" | head -40
    failed=1
  fi
done

# dot that never ends is stopped after the time given, and says so.
pidfile=$work/dot.pid
start=$(date +%s)
out=$(PATH="$(dirname "$0")/slow_dot:$PATH" SLOW_DOT_PID=$pidfile \
  "$player" --graph "$demo" -o "$work/demo.svg" --dot-seconds 1 2>&1)
got=$?
took=$(($(date +%s) - start))
if [[ $got != 1 || $out != *"за 1 с и остановлен"* || $took -gt 20 ]]; then
  echo "FAIL: slow dot: status $got, ${took}s: $out"
  failed=1
fi
if [[ -s $pidfile ]] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
  echo "FAIL: dot is still running"
  kill "$(cat "$pidfile")"
  failed=1
fi

# The syntax file is well-formed XML, and where KSyntaxHighlighting's tool is installed it
# colours story.pas by its name alone.
if ! xmllint --noout "$syntax"; then
  echo "FAIL: $syntax is not well-formed"
  failed=1
fi
if command -v kate-syntax-highlighter >/dev/null; then
  mkdir -p "$work/xdg/org.kde.syntax-highlighting/syntax"
  cp "$syntax" "$work/xdg/org.kde.syntax-highlighting/syntax/"
  html=$(XDG_DATA_DIRS="$work/xdg:/usr/share" kate-syntax-highlighter "$demo/story.pas" 2>&1)
  if [[ $html != *"Definition (Story Player)"* || $html != *'<span style="font-weight:bold;">program</span>'* ]]; then
    echo "FAIL: kate-syntax-highlighter did not colour story.pas: $(echo "$html" | head -5)"
    failed=1
  fi
fi
exit $failed
