#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checked-in translations hold every text of the interface and no text it no longer has:
# lupdate over the player's sources leaves a copy of each .ts unchanged.
#   translations_current.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$src"/translations/*.ts; do
  copy="$tmp/$(basename "$ts")"
  cp "$ts" "$copy"
  # The same options as the build's update_translations target.
  find "$src/player" \( -name '*.cpp' -o -name '*.h' \) | sort >"$tmp/sources"
  "$lupdate" -source-language ru -locations none -no-obsolete "@$tmp/sources" \
    -ts "$copy" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
  if ! cmp -s "$ts" "$copy"; then
    echo "$(basename "$ts") is behind the sources (run: ninja update_translations, then translate):"
    diff -u "$ts" "$copy" | head -40
    status=1
  fi
  if grep -q 'type="unfinished"' "$copy"; then
    echo "$(basename "$ts") has untranslated texts:"
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | head -20
    status=1
  fi
done
exit $status
