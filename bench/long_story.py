#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the long story of tests/author/long_story.h into a folder, for timing the authors'
# tools by hand: every block a page with two choices, every tenth a code block with a
# conditional jump, every hundredth a battle.
#   bench/long_story.py FOLDER [BLOCKS]
import os
import shutil
import sys

folder = sys.argv[1]
blocks = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
os.makedirs(folder, exist_ok=True)
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
shutil.copy(os.path.join(root, "stories", "demo", "operators.txt"), folder)
with open(os.path.join(folder, "map.txt"), "wb") as f:
    f.write(b"33\r\n")
open(os.path.join(folder, "save.txt"), "wb").close()
out = ["program Long;\nPage : array of TBlock;\nGold : integer;\nbegin\n",
       f"  SetLength(Page, {blocks});\n"]
for b in range(blocks):
    p = f"  Page[{b}]"
    nxt, skip = (b + 1) % blocks, (b + 7) % blocks
    if b % 100 == 99:
        out.append(f"{p}.Battle('');\n{p}.Choice('', {nxt});\n{p}.Choice('', {skip});\n")
    elif b % 10 == 9:
        out.append(f"{p}.Code;\n{p}.Text(\nif Gold > 2 then CurrentBlock:={skip};\n"
                   f"Gold:=Gold+1;\n');\n{p}.Choice('', {nxt});\n")
    else:
        out.append(f"{p}.Title('Страница {b}');\n{p}.Text(\nТекст.\n');\n"
                   f"{p}.Choice('Дальше', {nxt});\n{p}.Choice('Через семь', {skip});\n")
out.append("end.\n")
with open(os.path.join(folder, "story.pas"), "w", encoding="utf-8") as f:
    f.write("".join(out))
