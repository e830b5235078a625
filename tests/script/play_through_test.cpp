// A scripted reader plays the fixture story through: pages, code blocks, two battles, two
// seven-pick campaigns, and a game block into a sub-folder; the save file holds the result.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save_file.h"
#include "core/text_rules.h"
#include "story_dir.h"
#include "story_run.h"

namespace {

constexpr uint64_t kSeed = 7;

TEST(PlayThrough, FixtureStoryFromTheGateIntoTheCave) {
  StoryDir dir("story_basic");
  StoryRun run(kSeed);
  run.Compile();
  EXPECT_FALSE(run.Translate());
  EXPECT_EQ(run.model.CurrentBlock, 0);

  // Into the code block: Gold 10, not yet 20, so on to the treasury, whose secret way the
  // code block has switched off.
  EXPECT_FALSE(run.Choose(0));
  EXPECT_EQ(run.model.CurrentBlock, 2);
  EXPECT_EQ(run.Var(u"Gold"), 10);
  EXPECT_TRUE(run.model.Blocks[2].Next[0].D);
  // The first offered choice now goes back; Gold reaches 20 and the condition jumps.
  EXPECT_FALSE(run.Choose(0));
  EXPECT_EQ(run.model.CurrentBlock, 3);
  EXPECT_EQ(run.Var(u"Gold"), 20);
  EXPECT_EQ(U16ToUtf8(run.model.Blocks[1].Text[1]), " CurrentBlock:=3;");

  // The guard: won, then lost.
  run.host.battles = {true, false};
  EXPECT_FALSE(run.GoTo(5));
  EXPECT_EQ(run.model.CurrentBlock, 6);
  EXPECT_FALSE(run.GoTo(5));
  EXPECT_EQ(run.model.CurrentBlock, 7);
  EXPECT_EQ(run.host.botStrings, (std::vector<std::u16string>{u"6655", u"6655"}));

  // A campaign along the top row, every battle won: the seven picks and their battles run
  // in one pass (each battle leads back to the map block), then the campaign is judged.
  run.host.botStrings.clear();
  run.host.picks = {1, 2, 3, 4, 5, 6, 7};
  run.host.battles = {true, true, true, true, true, true, true};
  run.model.CurrentBlock = 0;
  EXPECT_FALSE(run.Choose(2));  // Level:=10, then the map
  EXPECT_EQ(run.model.CurrentBlock, 10);
  EXPECT_EQ(run.Var(u"Level"), 10);
  EXPECT_EQ(run.host.mapShows, 7);
  EXPECT_TRUE(run.host.refusedPicks.empty());
  ASSERT_EQ(run.host.botStrings.size(), 7u);
  EXPECT_EQ(U16ToUtf8(run.host.botStrings[0]), "25252");  // region 1's combination
  EXPECT_EQ(run.model.Blocks[9].Format, bfBattle);
  ASSERT_EQ(run.host.shownSides.size(), 7u);
  for (size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(run.host.shownSides[k][0], k);      // every won battle captured its region
    EXPECT_EQ(run.host.shownSides[k][3], 7 - k);  // turns left
  }
  EXPECT_EQ(run.host.shownSides[0][1] + run.host.shownSides[0][2], 0u);  // nobody grows at first
  EXPECT_GT(run.host.shownSides[6][1] + run.host.shownSides[6][2], 0u);
  // Judged, then reset for the next campaign.
  EXPECT_EQ(run.campaign.Turns, 7);
  EXPECT_EQ(run.campaign.NextStation, 0);
  for (int side = 1; side <= 3; ++side) EXPECT_TRUE(run.campaign.Regions[side].empty());
  for (int r = 1; r <= kRegionCount; ++r) EXPECT_EQ(run.view.sides[r], 0) << r;
  EXPECT_EQ(U16ToUtf8(run.view.turnsText), "Осталось ходов: 7");

  // A second campaign with every battle lost.
  run.host.mapShows = 0;
  run.host.shownSides.clear();
  run.host.picks = {30, 31, 32, 33, 29, 28, 27};
  run.host.battles = {false, false, false, false, false, false, false};
  run.model.CurrentBlock = 0;
  EXPECT_FALSE(run.Choose(2));
  EXPECT_EQ(run.model.CurrentBlock, 11);
  EXPECT_EQ(run.host.mapShows, 7);
  for (const auto& shown : run.host.shownSides) EXPECT_EQ(shown[0], 0u);

  BSave(run.model, "save.txt");
  EXPECT_EQ(dir.Read("save.txt"), "11\r\n10\r\n0\r\n0\r\n\r\n\r\nGold:=20;\r\n");

  // Down into the cave: the sub-folder's story is compiled and its saved page presented.
  run.model.CurrentBlock = 0;
  EXPECT_FALSE(run.Choose(3));
  EXPECT_EQ(run.host.restarts, 1);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.Root() / "sub"));
  EXPECT_EQ(U16ToUtf8(run.model.Operators.back()), "Chapters");
  EXPECT_EQ(run.model.CurrentBlock, 2);
  ASSERT_EQ(run.model.Variables.size(), 3u);
  EXPECT_EQ(run.Var(u"Torch"), 4);
  BSave(run.model, "save.txt");
  EXPECT_EQ(dir.Read("sub/save.txt"), "2\r\n10\r\n0\r\n0\r\ncave.png\r\n\r\nTorch:=4;\r\n");
}

}  // namespace
