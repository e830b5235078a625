// SPDX-License-Identifier: MIT
// The quicktest: every choice, both outcomes of every battle and every map pick followed over
// distinct reading states; what no path reaches, the traps no ending can be reached from,
// and the first path to each error.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/long_story.h"
#include "author/quicktest.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

void WriteStory(const TempDir& dir, const std::string& pages, int blocks) {
  WriteStoryFolder(dir,
                   "program Small;\nPage : array of TBlock;\nGold : integer;\nbegin\n"
                   "  SetLength(Page, " +
                       std::to_string(blocks) + ");\n" + pages + "end.\n");
}

std::set<int32_t> Blocks(const std::vector<BlockKey>& keys) {
  std::set<int32_t> blocks;
  for (const BlockKey& key : keys) blocks.insert(key.Block);
  return blocks;
}

std::set<int32_t> Keys(const std::set<BlockKey>& keys) {
  return Blocks(std::vector<BlockKey>(keys.begin(), keys.end()));
}

std::set<int32_t> Keys(const std::map<BlockKey, std::vector<std::string>>& map) {
  std::set<int32_t> blocks;
  for (const auto& [key, path] : map) blocks.insert(key.Block);
  return blocks;
}

}  // namespace

TEST(Quicktest, FindsTrapsUnreachedBlocksAndErrors) {
  const struct {
    const char* what;
    const char* pages;
    int blocks;
    std::set<int32_t> endings, deadEnds, never;
    const char* error;  // "" none; else the first path's last step
  } cases[] = {
      {"no dead end: every choice comes back to the ending",
       "  Page[0].Title('Начало');\n  Page[0].Choice('Вперёд', 1);\n  Page[0].Choice('Петля', 2);\n"
       "  Page[1].Title('Конец');\n"
       "  Page[2].Title('Петля');\n  Page[2].Choice('Назад', 0);\n"
       "  Page[3].Title('Забытая');\n",
       4,
       {1},
       {},
       {3},
       ""},
      {"a trap of two pages that lead only to each other",
       "  Page[0].Title('Начало');\n  Page[0].Choice('Вперёд', 1);\n  Page[0].Choice('В ловушку', "
       "2);\n"
       "  Page[1].Title('Конец');\n"
       "  Page[2].Title('Ловушка');\n  Page[2].Choice('Дальше', 3);\n"
       "  Page[3].Title('Ловушка 2');\n  Page[3].Choice('Назад', 2);\n",
       4,
       {1},
       {2},
       {},
       ""},
      {"both sides of a battle",
       "  Page[0].Battle('');\n  Page[0].Choice('', 1);\n  Page[0].Choice('', 2);\n"
       "  Page[1].Title('Победа');\n  Page[2].Title('Поражение');\n",
       3,
       {1, 2},
       {},
       {},
       ""},
      {"a code block that counts: only after the third visit does the door open",
       "  Page[0].Title('Дверь');\n  Page[0].Choice('Стучать', 1);\n"
       "  Page[1].Code;\n  Page[1].Text(\nGold:=Gold+1;\nif Gold > 2 then CurrentBlock:=2;\n');\n"
       "  Page[1].Choice('', 0);\n  Page[2].Title('Открыто');\n",
       3,
       {2},
       {},
       {},
       ""},
      {"an error behind a choice, with the path to it",
       "  Page[0].Title('Начало');\n  Page[0].Choice('Вперёд', 1);\n  Page[0].Choice('Сломано', "
       "2);\n"
       "  Page[1].Title('Конец');\n"
       "  Page[2].Title('Нет картинки');\n  Page[2].Image('nowhere.png');\n",
       3,
       {1},
       {},
       {},
       "выбор 2 на 0 «Сломано»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteStory(dir, c.pages, c.blocks);
    const QuicktestReport report = Quicktest(dir.path(), {});
    const std::string text = FormatQuicktest(report);
    EXPECT_FALSE(report.Bounded) << text;
    EXPECT_EQ(Keys(report.Endings), c.endings) << text;
    EXPECT_EQ(Keys(report.DeadEnds), c.deadEnds) << text;
    EXPECT_EQ(Blocks(report.NeverReached()), c.never) << text;
    if (*c.error == '\0') {
      EXPECT_TRUE(report.Errors.empty()) << text;
    } else {
      ASSERT_EQ(report.Errors.size(), 1u) << text;
      EXPECT_EQ(report.Errors.begin()->second.back(), c.error) << text;
    }
    EXPECT_EQ(report.Clean(), c.deadEnds.empty() && *c.error == '\0') << text;
  }
}

// The demo has no dead end and no error, and every block of it is reached. Its gold grows
// without end, so its states never run out: within a small bound from the first page every
// block is reached but those behind the campaign, whose chances multiply the states. From the
// campaign's gate on (every variable 0) the states are finite, and the rest is reached there,
// the won campaign too.
TEST(Quicktest, ReachesEveryBlockOfTheDemo) {
  const struct {
    const char* what;
    int64_t from;
    size_t states;
    bool bounded;
    std::set<BlockKey> neverAllowed;  // besides blocks before `from`
  } cases[] = {
      {"from the first page, within 2000 states",
       -1,
       2000,
       true,
       {{"", 21}, {"", 22}, {"", 25}, {"", 26}}},
      {"from the campaign's gate, every state", 18, 200000, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QuicktestOptions options;
    options.MaxStates = c.states;
    options.From = c.from;
    const QuicktestReport report = Quicktest(DEMO_DIR, options);
    const std::string text = FormatQuicktest(report);
    EXPECT_EQ(report.Bounded, c.bounded) << text;
    EXPECT_TRUE(report.Errors.empty()) << text;
    EXPECT_TRUE(report.DeadEnds.empty()) << text;
    for (const BlockKey& key : report.NeverReached()) {
      if (key.Folder.empty() && key.Block <= c.from) continue;
      EXPECT_TRUE(c.neverAllowed.contains(key)) << key.Folder << "/" << key.Block << "\n" << text;
    }
    if (!c.bounded) {
      EXPECT_EQ(report.Endings, (std::set<BlockKey>{{"", 26}})) << text;
      EXPECT_GT(report.Hits.count(BlockKey{"", 21}), 0u) << text;
      EXPECT_GT(report.Hits.count(BlockKey{"well", 0}), 0u) << text;
    }
  }
}

// A campaign alone: the reader's side wins only when the other sides miss a turn of growth,
// which the campaign leaves to chance. Both outcomes of each such chance are followed, so the
// won campaign is reached too, and every state is (the story's states are finite).
TEST(Quicktest, FollowsTheCampaignsChancesToEveryOutcome) {
  TempDir dir;
  dir.Write("operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", ReadBytes(fs::path(DEMO_DIR) / "map.txt"));
  dir.Write("save.txt", "");
  dir.Write("story.pas",
            "program Campaign;\nPage : array of TBlock;\nbegin\n  SetLength(Page, 8);\n"
            "  Page[0].Title('Начало');\n  Page[0].Choice('В поход', 1);\n"
            "  Page[1].Code;\n  Page[1].Text(\nLevel:=10;\n');\n  Page[1].Choice('', 2);\n"
            "  Page[2].Map;\n  Page[2].Choice('', 3);\n  Page[2].Choice('', 4);\n"
            "  Page[2].Choice('', 5);\n"
            "  Page[3].Battle('');\n  Page[3].Choice('', 6);\n  Page[3].Choice('', 7);\n"
            "  Page[4].Title('Победа');\n  Page[5].Title('Поражение');\n"
            "  Page[6].Title('Взята');\n  Page[6].Choice('К карте', 2);\n"
            "  Page[7].Title('Отступление');\n  Page[7].Choice('К карте', 2);\nend.\n");
  const QuicktestReport report = Quicktest(dir.path(), {});
  const std::string text = FormatQuicktest(report);
  EXPECT_FALSE(report.Bounded) << text;
  EXPECT_TRUE(report.Clean()) << text;
  EXPECT_EQ(Keys(report.Endings), (std::set<int32_t>{4, 5})) << text;
  EXPECT_TRUE(report.NeverReached().empty()) << text;
}

// A story of endless states stops at the bound, and says that nothing is proven.
TEST(Quicktest, StopsAtTheStateBoundAndSaysSo) {
  TempDir dir;
  WriteLongStory(dir, 200);
  QuicktestOptions options;
  options.MaxStates = 50;
  const QuicktestReport report = Quicktest(dir.path(), options);
  EXPECT_TRUE(report.Bounded);
  EXPECT_NE(FormatQuicktest(report).find("достигнута граница 50"), std::string::npos);
  EXPECT_TRUE(report.DeadEnds.empty()) << FormatQuicktest(report);
}
