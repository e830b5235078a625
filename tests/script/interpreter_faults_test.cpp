// Stories that lead nowhere: every fault is a message naming the block, never a hang, a
// crash or a read outside the story.
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/story_error.h"
#include "story_dir.h"
#include "story_run.h"
#include "support/temp_dir.h"

namespace {

std::string ErrorOf(StoryRun& run) {
  try {
    run.Translate();
  } catch (const StoryError& e) {
    return e.what();
  }
  return "no error";
}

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
  StoryDir dir("story_faults");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    StoryRun run;
    run.Compile();
    run.model.CurrentBlock = c.start;
    run.model.Variables[1].N = c.level;
    EXPECT_EQ(ErrorOf(run), c.message);
    EXPECT_EQ(run.host.mapShows, 0);
  }
}

TEST(InterpreterFaults, ASavedGameBlockIntoAMissingFolderStopsInsteadOfRecursing) {
  StoryDir dir("story_faults");
  dir.Write("save.txt", "6\r\n");
  StoryRun run;
  run.Compile();
  ASSERT_EQ(run.model.CurrentBlock, 6);
  EXPECT_EQ(ErrorOf(run),
            "Блок 6 снова и снова запускает историю заново (папка «/nowhere»), не показав ни "
            "одной страницы: остановлено после 16 запусков подряд");
  EXPECT_EQ(run.host.restarts, 16);
  EXPECT_EQ(run.host.maxDepth, 16);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.Root()));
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
    TempDir temp;
    const std::filesystem::path root = temp.path() / c.storyFolder;
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / "story_basic", root,
                          std::filesystem::copy_options::recursive);
    WorkingDirectory cwd(root);
    StoryRun run;
    run.Compile();
    run.host.onRestart = nullptr;  // only where the block went matters here
    run.model.Blocks[12].Next[0].S = c.gameFolder;
    run.model.CurrentBlock = 12;
    EXPECT_TRUE(run.Translate());
    EXPECT_EQ(run.host.restarts, 1);
    EXPECT_EQ(std::filesystem::current_path(),
              std::filesystem::canonical(c.entered ? root / "sub" : root));
  }
}

TEST(InterpreterFaults, CounterLoopsThroughCodeBlocksStillWork) {
  StoryDir dir("story_faults");
  StoryRun run;
  run.Compile();
  EXPECT_FALSE(run.GoTo(7));
  EXPECT_EQ(run.model.CurrentBlock, 0);
  EXPECT_EQ(run.Var(u"Steps"), 500);
}

// A loop that never repeats its state and never ends is stopped at the ceiling of passes.
TEST(InterpreterFaults, ARunawayThatNeverRepeatsStopsAtTheCeiling) {
  StoryDir dir("story_faults");
  StoryRun run;
  run.Compile();
  run.maxQuietPasses = 1000;
  run.model.Variables[3].N = INT32_MIN;  // Steps: 2^31 laps to go
  run.model.CurrentBlock = 7;
  EXPECT_EQ(ErrorOf(run),
            "Блоки истории ходят по кругу: 1000 переходов подряд без страницы, карты и битвы "
            "(остановлено на блоке 7)");
}

TEST(InterpreterFaults, LongCounterLoopsEndBecauseTheirStateNeverRepeats) {
  StoryDir dir("story_faults");
  StoryRun run;
  run.Compile();
  run.model.Variables[3].N = -149500;  // Steps: 150000 laps to go
  EXPECT_FALSE(run.GoTo(7));
  EXPECT_EQ(run.model.CurrentBlock, 0);
  EXPECT_EQ(run.Var(u"Steps"), 500);
}

TEST(InterpreterFaults, ACircleThroughABattleIsTheReadersToEnd) {
  StoryDir dir("story_faults");
  {
    // Every lap shows the battle window: the reader plays on as long as they like.
    StoryRun run;
    run.Compile();
    run.host.battles.assign(100001, true);
    EXPECT_FALSE(run.GoTo(12));
    EXPECT_EQ(run.model.CurrentBlock, 0);
    EXPECT_EQ(run.host.botStrings.size(), 100002u);
  }
  {
    // With every battle won at once nothing is shown, and the circle is stopped.
    StoryRun run;
    run.Compile();
    run.autoWin = true;
    run.model.CurrentBlock = 12;
    EXPECT_EQ(ErrorOf(run),
              "Блоки истории ходят по кругу и никогда не дойдут до страницы, карты или битвы "
              "(остановлено на блоке 12)");
  }
}

TEST(InterpreterFaults, SumsWrapWithoutOverflow) {
  StoryDir dir("story_faults");
  StoryRun run;
  run.Compile();
  run.model.Variables[2].N = INT_MAX;
  EXPECT_FALSE(run.GoTo(10));
  // Gold:=Gold+1 wraps to the lowest value; "Steps:=Gold+Gold" assigns Gold (declared
  // first), which wraps again, to 0.
  EXPECT_EQ(run.Var(u"Gold"), 0);
  EXPECT_EQ(run.Var(u"Steps"), 0);
}

}  // namespace
