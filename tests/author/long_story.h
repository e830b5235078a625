// SPDX-License-Identifier: MIT
#pragma once

// A long story for the graph: every block a page with two choices on, every tenth a code
// block with a conditional jump, every hundredth a battle.
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

inline void WriteLongStory(const TempDir& dir, int blocks) {
  dir.Write("operators.txt", ReadBytes(std::filesystem::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", "33\r\n");
  dir.Write("save.txt", "");
  std::string story = "program Long;\nPage : array of TBlock;\nGold : integer;\nbegin\n";
  story += "  SetLength(Page, " + std::to_string(blocks) + ");\n";
  for (int b = 0; b < blocks; ++b) {
    const std::string p = "  Page[" + std::to_string(b) + "]";
    const int next = (b + 1) % blocks;
    const int skip = (b + 7) % blocks;
    if (b % 100 == 99) {
      story += p + ".Battle('');\n" + p + ".Choice('', " + std::to_string(next) + ");\n" + p +
               ".Choice('', " + std::to_string(skip) + ");\n";
    } else if (b % 10 == 9) {
      story += p + ".Code;\n" + p +
               ".Text(\nif Gold > 2 then CurrentBlock:=" + std::to_string(skip) +
               ";\nGold:=Gold+1;\n');\n" + p + ".Choice('', " + std::to_string(next) + ");\n";
    } else {
      story += p + ".Title('Страница " + std::to_string(b) + "');\n" + p + ".Text(\nТекст.\n');\n" +
               p + ".Choice('Дальше', " + std::to_string(next) + ");\n" + p +
               ".Choice('Через семь', " + std::to_string(skip) + ");\n";
    }
  }
  story += "end.\n";
  dir.Write("story.pas", story);
}
