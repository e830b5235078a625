// SPDX-License-Identifier: MIT
// A scripted reader plays the fixture story through: pages, code blocks, two battles, two
// seven-pick campaigns, and a game block into a sub-folder; the save file holds the result.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text_rules.h"
#include "script_doubles.h"

namespace {

constexpr uint64_t kSeed = 7;

TEST(PlayThrough, FixtureStoryFromTheGateIntoTheCave) {
  SessionRun run("story_basic", kSeed);
  ScriptedSession& s = run.session;
  const StoryModel& m = s.Model();
  ScriptedHost& windows = run.host.windows;
  EXPECT_TRUE(s.Start());
  EXPECT_EQ(m.CurrentBlock, 0);

  // Into the code block: Gold 10, not yet 20, so on to the treasury, whose secret way the
  // code block has switched off.
  EXPECT_TRUE(s.Choose(1));
  EXPECT_EQ(m.CurrentBlock, 2);
  EXPECT_EQ(Var(m, u"Gold"), 10);
  EXPECT_TRUE(m.Blocks[2].Next[0].D);
  // The first offered choice now goes back; Gold reaches 20 and the condition jumps.
  EXPECT_TRUE(s.Choose(1));
  EXPECT_EQ(m.CurrentBlock, 3);
  EXPECT_EQ(Var(m, u"Gold"), 20);
  EXPECT_EQ(U16ToUtf8(m.Blocks[1].Text[1]), " CurrentBlock:=3;");

  // The guard: won, then lost.
  windows.battles = {true, false};
  EXPECT_TRUE(s.JumpTo(5));
  EXPECT_EQ(m.CurrentBlock, 6);
  EXPECT_TRUE(s.JumpTo(5));
  EXPECT_EQ(m.CurrentBlock, 7);
  EXPECT_EQ(windows.botStrings, (std::vector<std::u16string>{u"6655", u"6655"}));

  // A campaign along the top row, every battle won: the seven picks and their battles run
  // in one pass (each battle leads back to the map block), then the campaign is judged.
  windows.botStrings.clear();
  windows.picks = {1, 2, 3, 4, 5, 6, 7};
  windows.battles = {true, true, true, true, true, true, true};
  EXPECT_TRUE(s.JumpTo(0));
  EXPECT_TRUE(s.Choose(3));  // Level:=10, then the map
  EXPECT_EQ(m.CurrentBlock, 10);
  EXPECT_EQ(Var(m, u"Level"), 10);
  EXPECT_EQ(windows.mapShows, 7);
  EXPECT_TRUE(windows.refusedPicks.empty());
  ASSERT_EQ(windows.botStrings.size(), 7u);
  EXPECT_EQ(U16ToUtf8(windows.botStrings[0]), "25252");  // region 1's combination
  EXPECT_EQ(m.Blocks[9].Format, bfBattle);
  ASSERT_EQ(windows.shownSides.size(), 7u);
  for (size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(windows.shownSides[k][0], k);      // every won battle captured its region
    EXPECT_EQ(windows.shownSides[k][3], 7 - k);  // turns left
  }
  EXPECT_EQ(windows.shownSides[0][1] + windows.shownSides[0][2], 0u);  // nobody grows at first
  EXPECT_GT(windows.shownSides[6][1] + windows.shownSides[6][2], 0u);
  // Judged, then reset for the next campaign.
  EXPECT_EQ(s.Map().Turns, 7);
  EXPECT_EQ(s.Map().NextStation, 0);
  for (int side = 1; side <= 3; ++side) EXPECT_TRUE(s.Map().Regions[side].empty());
  for (int r = 1; r <= kRegionCount; ++r) EXPECT_EQ(run.view.sides[r], 0) << r;
  EXPECT_EQ(U16ToUtf8(run.view.turnsText), "Осталось ходов: 7");

  // A second campaign with every battle lost.
  windows.mapShows = 0;
  windows.shownSides.clear();
  windows.picks = {30, 31, 32, 33, 29, 28, 27};
  windows.battles = {false, false, false, false, false, false, false};
  EXPECT_TRUE(s.JumpTo(0));
  EXPECT_TRUE(s.Choose(3));
  EXPECT_EQ(m.CurrentBlock, 11);
  EXPECT_EQ(windows.mapShows, 7);
  for (const auto& shown : windows.shownSides) EXPECT_EQ(shown[0], 0u);

  // What the pages left: the page of the win over the guard gave the reader a head start of 3,
  // and the gate's picture and sound are still the reader's, as no page since has its own.
  EXPECT_EQ(run.Read("save.txt"), "11\r\n10\r\n3\r\n0\r\ngate.png\r\nwind.wav\r\nGold:=20;\r\n");

  // Down into the cave: the sub-folder's story is compiled and its saved page presented.
  EXPECT_TRUE(s.JumpTo(0));
  EXPECT_TRUE(s.Choose(4));
  EXPECT_EQ(run.host.opened, 2);  // the start, then the cave
  EXPECT_EQ(s.Folder(), (run.Folder() / "sub").lexically_normal());
  EXPECT_EQ(U16ToUtf8(m.Operators.back()), "Chapters");
  EXPECT_EQ(m.CurrentBlock, 2);
  ASSERT_EQ(m.Variables.size(), 3u);
  EXPECT_EQ(Var(m, u"Torch"), 4);
  EXPECT_EQ(run.Read("sub/save.txt"), "2\r\n10\r\n0\r\n0\r\ncave.png\r\n\r\nTorch:=4;\r\n");
}

}  // namespace
