// SPDX-License-Identifier: MIT
// Stories that lead nowhere: every fault is a message naming the block, never a hang, a
// crash or a read outside the story.
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/session_test_access.h"
#include "support/story_copy.h"
#include "support/thrown.h"

namespace fs = std::filesystem;

namespace {

TEST(InterpreterFaults, BlocksThatLeadNowhereNameTheBlock) {
  struct Case {
    int32_t start;
    int32_t level;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, 0,
       "Блоки истории ходят по кругу и никогда не дойдут до страницы, карты или битвы "
       "(остановлено на блоке 1)"},
      {3, 0, "Блока 99 нет в истории (в ней блоков: 14): к нему ведёт блок 3"},
      {4, 0, "Блока 77 нет в истории (в ней блоков: 14): к нему ведёт блок 4"},
      {5, 0, "Блока 88 нет в истории (в ней блоков: 14): в нём выключает выбор блок 5"},
      {8, 0, "Блоку 8 нужен выбор 2, а выборов у него: 1"},  // a lost battle
      {9, 0, "Блоку 9 нужен выбор 1, а выборов у него: 0"},
      {11, 10, "На карте (map.txt) нет района 20, а поход по карте требует все районы от 1 до 33"},
      {50, 0, "Блока 50 нет в истории (в ней блоков: 14)"},  // e.g. a saved block
      {-3, 0, "Блока -3 нет в истории (в ней блоков: 14)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SessionRun run("story_faults");
    ASSERT_TRUE(run.session.Start());
    SessionTestAccess::Model(run.session).Variables[1].N = c.level;
    EXPECT_EQ(ThrownMessage([&] { run.session.JumpTo(c.start); }), c.message);
    EXPECT_EQ(run.host.windows.mapShows, 0);
  }
}

TEST(InterpreterFaults, ASavedGameBlockIntoAMissingFolderStopsInsteadOfRecursing) {
  SessionRun run("story_faults");
  run.Write("save.txt", "6\r\n");
  EXPECT_EQ(ThrownMessage([&] { run.session.Start(); }),
            "Блок 6 снова и снова запускает историю заново (папка «/nowhere»), не показав ни "
            "одной страницы: остановлено после 16 запусков подряд");
  EXPECT_EQ(run.session.Model().CurrentBlock, 6);
  // The first compile, then 16 game block starts in a row, with no page between.
  EXPECT_EQ(run.host.opened, 1 + 16);
  EXPECT_TRUE(run.host.shown.empty());
  EXPECT_EQ(run.session.Folder(), run.Folder());
}

// The story's folder name in CP1251 (as an old archive unpacks it), or a folder text with a
// lone surrogate: the game block enters what exists, stays where it is otherwise, and never
// fails on a conversion.
TEST(InterpreterFaults, AGameBlockJoinsFolderNamesThatAreNotUtf8) {
  struct Case {
    std::string storyFolder;  // bytes on disk
    std::u16string gameFolder;
    bool entered;
  };
  const std::vector<Case> cases = {
      {"\xcf\xf0\xe8\xea\xeb\xfe\xf7\xe5\xed\xe8\xe5", u"/sub", true},
      {"story", std::u16string(u"/sub") + char16_t{0xD800}, false},
      {"\xcf\xf0\xe8", std::u16string(u"/sub") + char16_t{0xDC00}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storyFolder);
    const StoryCopy copy({"story_basic"}, c.storyFolder);
    const fs::path root = copy.Folder();
    ScriptedReading run(root);
    ASSERT_TRUE(run.session.Start());
    SessionTestAccess::Model(run.session).Blocks[12].Next[0].S = c.gameFolder;
    EXPECT_TRUE(run.session.JumpTo(12));
    EXPECT_EQ(run.host.opened, 2);  // one game block start
    EXPECT_EQ(run.session.Folder(), c.entered ? (root / "sub").lexically_normal() : root);
  }
}

TEST(InterpreterFaults, CounterLoopsThroughCodeBlocksStillWork) {
  SessionRun run("story_faults");
  ASSERT_TRUE(run.session.Start());
  EXPECT_TRUE(run.session.JumpTo(7));
  EXPECT_EQ(run.session.Model().CurrentBlock, 0);
  EXPECT_EQ(Var(run.session.Model(), u"Steps"), 500);
}

// A loop that never repeats its state and never ends is stopped at the ceiling of passes.
TEST(InterpreterFaults, ARunawayThatNeverRepeatsStopsAtTheCeiling) {
  SessionRun run("story_faults");
  run.session.Configure({.MaxQuietPasses = 1000});
  ASSERT_TRUE(run.session.Start());
  SessionTestAccess::Model(run.session).Variables[3].N = INT32_MIN;  // Steps: 2^31 laps to go
  EXPECT_EQ(ThrownMessage([&] { run.session.JumpTo(7); }),
            "Блоки истории ходят по кругу: 1000 переходов подряд без страницы, карты и битвы "
            "(остановлено на блоке 7)");
}

TEST(InterpreterFaults, LongCounterLoopsEndBecauseTheirStateNeverRepeats) {
  SessionRun run("story_faults");
  ASSERT_TRUE(run.session.Start());
  SessionTestAccess::Model(run.session).Variables[3].N = -149500;  // Steps: 150000 laps to go
  EXPECT_TRUE(run.session.JumpTo(7));
  EXPECT_EQ(run.session.Model().CurrentBlock, 0);
  EXPECT_EQ(Var(run.session.Model(), u"Steps"), 500);
}

TEST(InterpreterFaults, ACircleThroughABattleIsTheReadersToEnd) {
  {
    // Every lap shows the battle window: the reader plays on as long as they like.
    SessionRun run("story_faults");
    ASSERT_TRUE(run.session.Start());
    run.host.windows.battles.assign(100001, true);
    EXPECT_TRUE(run.session.JumpTo(12));
    EXPECT_EQ(run.session.Model().CurrentBlock, 0);
    EXPECT_EQ(run.host.windows.botStrings.size(), 100002u);
  }
  {
    // With every battle won at once nothing is shown, and the circle is stopped.
    SessionRun run("story_faults");
    ASSERT_TRUE(run.session.Start());
    run.session.SetAutoWin(true);
    EXPECT_EQ(ThrownMessage([&] { run.session.JumpTo(12); }),
              "Блоки истории ходят по кругу и никогда не дойдут до страницы, карты или битвы "
              "(остановлено на блоке 12)");
  }
}

TEST(InterpreterFaults, SumsWrapWithoutOverflow) {
  SessionRun run("story_faults");
  ASSERT_TRUE(run.session.Start());
  SessionTestAccess::Model(run.session).Variables[2].N = INT_MAX;
  EXPECT_TRUE(run.session.JumpTo(10));
  // Gold:=Gold+1 wraps to the lowest value; "Steps:=Gold+Gold" assigns Gold (declared
  // first), which wraps again, to 0.
  EXPECT_EQ(Var(run.session.Model(), u"Gold"), 0);
  EXPECT_EQ(Var(run.session.Model(), u"Steps"), 0);
}

}  // namespace
