// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/story_model.h"
#include "core/text_file.h"
#include "script_doubles.h"
#include "support/session_test_access.h"

// A story built in memory for the code-block rules (no folder needed): the fixture's
// keywords with "Pages" as the block-array name, the variables CurrentBlock, Level, Gold,
// Keys, and six blocks:
//   0 code block with the given lines, first choice -> 1
//   1 page with three choices (-> 3, 4, 0)
//   2 battle block (win -> 3, lose -> 4)
//   3, 4 pages
//   5 code block that would set Gold to 99 (to see that a jump target is not interpreted)
inline void SetUpCodeStory(StoryModel& m, const std::vector<std::u16string>& lines) {
  FileToText(std::string(FIXTURES_DIR) + "/story_basic/operators.txt", m.Operators);
  m.Operators.push_back(u"Pages");
  m.Variables = {{u"CurrentBlock", 0}, {u"Level", 0}, {u"Gold", 0}, {u"Keys", 0}};
  m.Blocks.assign(6, TBlock{});
  for (TBlock& b : m.Blocks) b.Init(7);
  m.Blocks[0].Code();
  for (const auto& line : lines) m.Blocks[0].AddText(m.Operators, line, true);
  m.Blocks[0].AddNext(u"дальше", 1, false);
  m.Blocks[1].AddNext(u"a", 3, false);
  m.Blocks[1].AddNext(u"b", 4, false);
  m.Blocks[1].AddNext(u"c", 0, false);
  m.Blocks[2].Battle(u"123");
  m.Blocks[2].AddNext(u"win", 3, false);
  m.Blocks[2].AddNext(u"lose", 4, false);
  m.Blocks[5].Code();
  m.Blocks[5].AddText(m.Operators, u"Gold:=99;", true);
  m.Blocks[5].AddNext(u"x", 1, false);
  m.CurrentBlock = 0;
}

// A session reading the code story: never started, as there is nothing to compile, and
// with no folder to save in.
struct CodeStory : ScriptedReading {
  explicit CodeStory(const std::vector<std::u16string>& lines)
      : ScriptedReading(std::filesystem::path()) {
    SessionSettings settings;
    settings.SaveProgress = false;
    settings.KeepHistory = false;
    session.Configure(std::move(settings));
    SetUpCodeStory(SessionTestAccess::Model(session), lines);
  }
};
