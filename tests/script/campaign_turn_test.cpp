// SPDX-License-Identifier: MIT
// Map blocks: the gate, the window closed without a pick, the judging, and a broken pick.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/random_source.h"
#include "map/conquest_rules.h"
#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/session_test_access.h"
#include "support/thrown.h"

namespace {

constexpr int32_t kMapBlock = 8;  // choices: battle 9, won 10, lost 11

// The fixture story on its first page, the reader at `level`.
struct MapRun : SessionRun {
  explicit MapRun(int32_t level, uint64_t seed = 1) : SessionRun("story_basic", seed) {
    EXPECT_TRUE(session.Start());
    SessionTestAccess::Model(session).Variables[1].N = level;
  }
  // Whether a page came; the script answers the map and the battles.
  bool ToTheMap() { return session.JumpTo(kMapBlock); }

  ScriptedHost& windows = host.windows;
  const StoryModel& model = session.Model();
  Campaign& campaign = SessionTestAccess::Map(session);
};

TEST(CampaignTurn, BelowLevelTenTheMapLeadsStraightToItsSecondChoice) {
  MapRun run(9);
  EXPECT_TRUE(run.ToTheMap());
  EXPECT_EQ(run.model.CurrentBlock, 10);
  EXPECT_EQ(run.windows.mapShows, 0);
  EXPECT_EQ(run.campaign.Turns, 7);
}

TEST(CampaignTurn, ClosingTheMapWithoutAPickClosesTheProgram) {
  MapRun run(10);
  run.windows.picks = {std::nullopt};
  EXPECT_FALSE(run.ToTheMap());
  EXPECT_EQ(run.session.State(), SessionState::Closed);
  EXPECT_EQ(run.windows.closes, 1);
  EXPECT_EQ(run.model.CurrentBlock, kMapBlock);
  EXPECT_EQ(run.campaign.Turns, 7);
}

TEST(CampaignTurn, ALostBattleCapturesNothingButSpendsTheTurn) {
  MapRun run(10);
  run.windows.picks = {12, 3, std::nullopt};
  run.windows.battles = {false, false};
  // While the reader holds nothing, a pick far from the last one is allowed too.
  EXPECT_FALSE(run.ToTheMap());
  EXPECT_EQ(run.windows.botStrings, (std::vector<std::u16string>{u"14141", u"41414"}));
  EXPECT_TRUE(run.windows.refusedPicks.empty());
  EXPECT_TRUE(run.campaign.Regions[1].empty());
  EXPECT_EQ(run.campaign.Map[12].Host, 0);
  EXPECT_EQ(run.campaign.Turns, 5);
  EXPECT_EQ(run.windows.mapShows, 3);
}

TEST(CampaignTurn, AutoWinModePassesEveryBattleWithoutAWindow) {
  MapRun run(10);
  run.session.SetAutoWin(true);
  run.windows.picks = {1, 12, 23, 24, 25, 26, 27};
  EXPECT_TRUE(run.ToTheMap());
  EXPECT_EQ(run.model.CurrentBlock, 10);
  EXPECT_TRUE(run.windows.botStrings.empty());
  EXPECT_EQ(run.windows.mapShows, 7);
}

TEST(CampaignTurn, SideTwoDrawsAndGrowsBeforeSideThreeDraws) {
  // Second visit, nobody holds anything: each side that may grow draws one region anywhere.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    MapRun run(10, seed);
    run.campaign.Turns = 6;
    run.windows.picks = {std::nullopt};
    EXPECT_FALSE(run.ToTheMap());

    RandomSource twin(seed);
    std::vector<uint8_t> side2, side3;
    if (twin.Random(100) > 15) side2.push_back(static_cast<uint8_t>(twin.Random(33) + 1));
    if (twin.Random(100) > 15) {
      uint8_t r = 0;
      do {
        r = static_cast<uint8_t>(twin.Random(33) + 1);
      } while (!side2.empty() && r == side2[0]);
      side3.push_back(r);
    }
    EXPECT_EQ(run.campaign.Regions[2], side2);
    EXPECT_EQ(run.campaign.Regions[3], side3);
    EXPECT_EQ(run.rng.Random(1 << 30), twin.Random(1 << 30));  // no draw more, none less
  }
}

TEST(CampaignTurn, TheReaderMustHoldStrictlyMoreThanEachOtherSide) {
  struct Case {
    int reader, side2, side3;
    int32_t block;
  };
  // The whole country is taken, so nobody grows in the judging visit.
  for (const Case& c :
       std::vector<Case>{{12, 12, 9, 11}, {12, 9, 12, 11}, {12, 11, 10, 10}, {11, 10, 12, 11}}) {
    SCOPED_TRACE(c.reader * 10000 + c.side2 * 100 + c.side3);
    MapRun run(10);
    int r = 1;
    for (const auto& [side, count] : {std::pair{1, c.reader}, {2, c.side2}, {3, c.side3}}) {
      for (int k = 0; k < count; ++k) PutRegion(run.campaign, run.view, r++, side);
    }
    run.campaign.Turns = 0;
    EXPECT_TRUE(run.ToTheMap());
    EXPECT_EQ(run.model.CurrentBlock, c.block);
    EXPECT_EQ(run.windows.mapShows, 0);
    EXPECT_EQ(run.campaign.Turns, 7);  // judged and reset
    EXPECT_EQ(run.campaign.Map[1].Host, 0);
  }
}

// A map window that hands back a region the map does not have: the pick is its own, not one
// the session took, and the campaign turn refuses it.
TEST(CampaignTurn, APickOutsideTheMapIsRefused) {
  MapRun run(10);
  // Through the session itself: the script answers nothing.
  StorySession& s = run.session;
  EXPECT_FALSE(s.JumpTo(kMapBlock));
  ASSERT_EQ(s.State(), SessionState::Map);
  run.campaign.NextStation = 40;
  run.campaign.ValidClose = true;
  EXPECT_EQ(ThrownMessage([&] { s.MapLeft(); }),
            "На карте выбран район 40, которого на ней нет: выбирать можно районы от 1 до 33");
  EXPECT_EQ(run.model.Blocks[9].Format, bfPlain);
}

}  // namespace
