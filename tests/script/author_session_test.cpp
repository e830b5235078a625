// SPDX-License-Identifier: MIT
// An author's session: a start at any page that leaves save.txt alone until the reader moves,
// and the story compiled anew under the reading, on the same page with the same variables.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/story_copy.h"
#include "support/thrown.h"

namespace {

// story.pas of the copy with `from` replaced by `to` (once).
void Edit(const SessionRun& run, const std::string& from, const std::string& to) {
  std::string story = run.Read("story.pas");
  const size_t at = story.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  story.replace(at, from.size(), to);
  run.Write("story.pas", story);
}

TEST(AuthorStart, OpensAtTheBlockWithTheVariablesAndSavesOnlyAfterAMove) {
  SessionRun run("story_basic");
  const std::string saved = run.Read("save.txt");
  auto& s = run.session;
  s.StartAt(StartPoint{2, {{u"Gold", 5}, {u"Level", 3}}});
  ASSERT_TRUE(s.Start());
  EXPECT_EQ(s.Page().Block, 2);
  EXPECT_EQ(U16ToUtf8(s.Page().Title), "Сокровищница");
  EXPECT_EQ(Var(s.Model(), u"Gold"), 5);
  EXPECT_EQ(Var(s.Model(), u"Level"), 3);
  EXPECT_EQ(Var(s.Model(), u"Keys"), 0);
  EXPECT_EQ(run.Read("save.txt"), saved);

  // "Вернуться": the code block adds 10 and comes back; now the reading is saved.
  ASSERT_TRUE(s.Choose(2));
  EXPECT_EQ(s.Page().Block, 2);
  EXPECT_EQ(Var(s.Model(), u"Gold"), 15);
  EXPECT_EQ(run.Read("save.txt").substr(0, 3), "2\r\n");
  EXPECT_NE(run.Read("save.txt").find("Gold:=15;"), std::string::npos);
}

TEST(AuthorStart, NamesABlockOrVariableTheStoryLacks) {
  struct Case {
    StartPoint start;
    std::string problem;
  };
  const Case cases[] = {
      {{15, {}}, "начать с блока 15 нельзя: в истории блоки от 0 до 14"},
      {{0, {{u"Silver", 1}}}, "переменной «Silver» в истории нет (есть: Level, Gold, Keys)"},
      {{0, {{u"gold", 1}}}, "переменной «gold» в истории нет (есть: Level, Gold, Keys)"},
      {{14, {{u"Keys", -4}}}, ""},
  };
  for (const Case& c : cases) {
    SessionRun run("story_basic");
    const std::string saved = run.Read("save.txt");
    run.session.StartAt(c.start);
    if (c.problem.empty()) {
      ASSERT_TRUE(run.session.Start());
      EXPECT_EQ(run.session.Page().Block, c.start.Block);
      EXPECT_EQ(StartProblem(run.session.Model(), c.start), "");
    } else {
      EXPECT_EQ(ThrownMessage([&] { run.session.Start(); }),
                "Историю не открыть так: " + c.problem);
    }
    EXPECT_EQ(run.Read("save.txt"), saved);
  }
}

TEST(AuthorReload, KeepsThePageAndVariablesAndSurvivesABrokenOrShorterStory) {
  SessionRun run("story_basic");
  auto& s = run.session;
  s.StartAt(StartPoint{2, {{u"Gold", 7}}});
  ASSERT_TRUE(s.Start());
  const std::string saved = run.Read("save.txt");

  // A new title on the page and a new variable before the old ones.
  Edit(run, "Pages[2].Title('Сокровищница');", "Pages[2].Title('Сокровищница, новая');");
  Edit(run, "Gold : integer;", "Silver : integer;\nGold : integer;");
  ASSERT_EQ(s.Reload(), ReloadOutcome::Shown);
  EXPECT_EQ(s.Page().Block, 2);
  EXPECT_EQ(U16ToUtf8(s.Page().Title), "Сокровищница, новая");
  EXPECT_EQ(Var(s.Model(), u"Gold"), 7);
  EXPECT_EQ(Var(s.Model(), u"Silver"), 0);
  EXPECT_EQ(run.host.shown.back(), 2);
  EXPECT_EQ(run.Read("save.txt"), saved);  // a reload is no move

  // A story that no longer compiles: the old version goes on.
  const std::string good = run.Read("story.pas");
  Edit(run, "SetLength(Pages, 15);", "");
  EXPECT_THROW(s.Reload(), StoryError);
  EXPECT_EQ(U16ToUtf8(s.Page().Title), "Сокровищница, новая");
  ASSERT_TRUE(s.Choose(1));  // "Тайный ход"
  EXPECT_EQ(s.Page().Block, 3);

  // The page is gone from the new version: nothing changes.
  run.Write("story.pas", good);
  Edit(run, "SetLength(Pages, 15);", "SetLength(Pages, 3);");
  const size_t shown = run.host.shown.size();
  EXPECT_EQ(s.Reload(), ReloadOutcome::PageGone);
  EXPECT_EQ(s.Page().Block, 3);
  EXPECT_EQ(run.host.shown.size(), shown);
  EXPECT_EQ(s.Model().Blocks.size(), 15u);
}

// Code blocks that count on without end: the watch hears of them every so many passes, with
// the blocks of the circle, and stops them by throwing.
TEST(QuietWatch, HearsOfACircleWithItsBlocksAndStopsIt) {
  StoryCopy copy({"player_common", "player_runaway"});
  ScriptedReading reading(copy.Folder());
  std::vector<int64_t> passes;
  std::vector<int32_t> blocks;
  reading.session.SetQuietWatch([&](int64_t n, const std::vector<int32_t>& seen) {
    passes.push_back(n);
    blocks = seen;
    if (passes.size() == 2) throw StoryError("остановлено");
  });
  ASSERT_TRUE(reading.session.Start());
  EXPECT_EQ(ThrownMessage([&] { reading.session.Choose(1); }), "остановлено");
  EXPECT_EQ(passes, (std::vector<int64_t>{kQuietWatchInterval, 2 * kQuietWatchInterval}));
  EXPECT_EQ(blocks, (std::vector<int32_t>{1, 2}));
}

}  // namespace
