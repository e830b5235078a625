#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Seeds one corpus folder per fuzz target under OUT from the test fixtures and the demo story,
# and writes OUT/keywords.dict (the demo's keywords and the story target's file mark).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
mkdir -p "$out"/{story,save,map,code_block,battle}

n=0
# Every story folder: story.pas, then operators.txt, map.txt, save.txt, each after the mark
# (a folder without its own takes the shared player_common files).
while IFS= read -r story; do
  dir="$(dirname "$story")"
  n=$((n + 1))
  {
    cat "$story"
    for f in operators.txt map.txt save.txt; do
      printf '\n--8<--\n'
      if [ -f "$dir/$f" ]; then cat "$dir/$f"
      elif [ -f "$root/tests/fixtures/player_common/$f" ]; then cat "$root/tests/fixtures/player_common/$f"
      fi
    done
  } > "$out/story/$n"
  cp "$story" "$out/code_block/$n"
done < <(find "$root/tests/fixtures" "$root/stories" -name story.pas | sort)

n=0
while IFS= read -r f; do n=$((n + 1)); cp "$f" "$out/save/$n"; done \
  < <(find "$root/tests/fixtures" "$root/stories" -name save.txt | sort)
n=0
while IFS= read -r f; do n=$((n + 1)); cp "$f" "$out/map/$n"; done \
  < <(find "$root/tests/fixtures" "$root/stories" -name map.txt | sort)

# Code lines and battles as a story and a reader write them.
printf 'Gold:=Gold+4;\nif Gold > 5 then Keys:=1;\nCurrentBlock:=2;\n' > "$out/code_block/lines1"
printf 'if Level = 3 then Pages[1].Choice[2].Disable;\nKeys:=Gold+Level;\n' > "$out/code_block/lines2"
printf '\nm0\nm0135\nm1\nm0\nc14\nm2\nt\nm0\n' > "$out/battle/reader"
printf '(22)44612\nm0\nm0\nm2\nm0\nx\nm0\n' > "$out/battle/enemy"
printf '123456\nm0\nm3\nc31\nm1\nm0\nm0\nm0\n' > "$out/battle/long"

# One dictionary entry per keyword, escaped for libFuzzer.
{
  printf '"\\x0a--8<--\\x0a"\n'
  tr -d '\r' < "$root/stories/demo/operators.txt" | while IFS= read -r kw; do
    [ -n "$kw" ] || continue
    kw="${kw//\\/\\\\}"
    kw="${kw//\"/\\\"}"
    printf '"%s"\n' "$kw"
  done
} > "$out/keywords.dict"
