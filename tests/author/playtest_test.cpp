// SPDX-License-Identifier: MIT
// The play-test: seeded readings of the demo reach every ending and repeat exactly, whatever
// the number of threads; an error is reported with the blocks that led to it.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "author/playtest.h"
#include "author/report_format.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

PlaytestReport Demo(int runs, uint64_t seed, int threads) {
  PlaytestOptions options;
  options.Runs = runs;
  options.Seed = seed;
  options.Threads = threads;
  return Playtest(DEMO_DIR, options);
}

}  // namespace

TEST(Playtest, ReachesEveryEndingOfTheDemoAndRepeatsWithTheSameSeed) {
  const PlaytestReport first = Demo(3, 3, 2);
  const PlaytestReport again = Demo(3, 3, 1);
  EXPECT_EQ(FormatPlaytest(first), FormatPlaytest(again));

  // The demo's one page without a choice is its end; both campaign outcomes lead there.
  EXPECT_GT(first.Endings.count(BlockKey{"", 26}), 0u) << FormatPlaytest(first);
  EXPECT_TRUE(first.Errors.empty()) << FormatPlaytest(first);
  // The well's story is read too, as its own folder.
  EXPECT_GT(first.Hits.count(BlockKey{"well", 0}), 0u);
  // Both kinds of battle were fought: the fireflies' fixed dice and the cave's bot.
  EXPECT_GT(first.Battles.at(BlockKey{"", 14}).Fought, 0u);
  EXPECT_GT(first.Battles.at(BlockKey{"", 16}).Fought, 0u);

  EXPECT_NE(FormatPlaytest(Demo(1, 2, 1)), FormatPlaytest(Demo(1, 3, 1)));
}

TEST(Playtest, LeavesTheStoryFolderAsItWas) {
  const StoryCopy demo({DEMO_DIR});
  PlaytestOptions options;
  options.Runs = 1;
  Playtest(demo.Folder(), options);
  EXPECT_EQ(demo.Read("save.txt"), "");
  EXPECT_EQ(demo.Read("well/save.txt"), "");
  EXPECT_FALSE(fs::exists(demo.File("Log.txt")));
}

TEST(Playtest, TellsAnErrorWithTheBlocksThatLedToIt) {
  TempDir dir;
  WriteStoryFolder(
      dir,
      "program Broken;\nPage : array of TBlock;\nbegin\n  SetLength(Page, 3);\n"
      "  Page[0].Title('Начало');\n  Page[0].Choice('В код', 1);\n"
      "  Page[1].Code;\n  Page[1].Text(\nCurrentBlock:=x;\n');\n  Page[1].Choice('', 2);\n"
      "  Page[2].Title('Конец');\nend.\n");
  PlaytestOptions options;
  options.Runs = 3;
  const PlaytestReport report = Playtest(dir.path(), options);
  ASSERT_EQ(report.Errors.size(), 1u) << FormatPlaytest(report);
  const auto& [message, error] = *report.Errors.begin();
  EXPECT_EQ(message, "'x' is not a valid integer value");
  EXPECT_EQ(error.Count, 3u);
  EXPECT_EQ(error.Path, (std::vector<BlockKey>{{"", 0}, {"", 1}}));
  EXPECT_EQ(report.NeverReached(), (std::vector<BlockKey>{{"", 2}}));
}

// Back from a sub-folder's story, a reading goes on where the player would: at the page
// it saved before it left, not at the page the story folder's own save.txt names.
TEST(Playtest, ComingBackUpResumesAtThePageLeft) {
  TempDir dir;
  const std::string operators = ReadBytes(fs::path(DEMO_DIR) / "operators.txt");
  for (const char* folder : {"", "sub/"}) {
    dir.Write(std::string(folder) + "operators.txt", operators);
    dir.Write(std::string(folder) + "map.txt", "33\r\n");
    dir.Write(std::string(folder) + "save.txt", "");
  }
  dir.Write("story.pas",
            "program Up;\nPage : array of TBlock;\nbegin\n  SetLength(Page, 3);\n"
            "  Page[0].Title('Начало');\n  Page[0].Choice('Дальше', 1);\n"
            "  Page[1].Title('У колодца');\n  Page[1].Choice('Вниз', 2);\n"
            "  Page[2].Game;\n  Page[2].Choice('/sub', 0);\nend.\n");
  dir.Write("sub/story.pas",
            "program Down;\nPage : array of TBlock;\nbegin\n  SetLength(Page, 2);\n"
            "  Page[0].Title('Внизу');\n  Page[0].Choice('Наверх', 1);\n"
            "  Page[1].Game;\n  Page[1].Choice('/..', 0);\nend.\n");
  PlaytestOptions options;
  options.Runs = 1;
  options.MaxChoices = 9;
  const PlaytestReport report = Playtest(dir.path(), options);
  EXPECT_EQ(report.Hits.at(BlockKey{"", 0}), 1u) << FormatPlaytest(report);
  EXPECT_EQ(report.Hits.at(BlockKey{"", 1}), 5u) << FormatPlaytest(report);
  EXPECT_EQ(report.Hits.at(BlockKey{"sub", 0}), 4u) << FormatPlaytest(report);
  EXPECT_EQ(report.CutOff, 1);
}

// Readings keep the saves they read back in memory: a temporary folder that cannot be made
// changes nothing in the report.
TEST(Playtest, NeedsNoTemporaryFolder) {
  TempDir dir;
  const std::string notAFolder = dir.Write("file", "x");
  const std::string usual = FormatPlaytest(Demo(4, 5, 2));
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  for (const std::string& tmp : {notAFolder, dir.File("missing")}) {
    SCOPED_TRACE(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    std::string report;
    EXPECT_NO_THROW(report = FormatPlaytest(Demo(4, 5, 2)));
    EXPECT_EQ(report, usual);
  }
  if (before) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// A file that cannot be read is named in the report, as the author finds it from the story's
// folder: the system's message alone does not say which file.
TEST(Playtest, NamesTheFileThatCannotBeRead) {
  const StoryCopy demo({DEMO_DIR}, "demo");
  fs::remove(demo.File("well/map.txt"));
  fs::create_symlink("/proc/self/mem", demo.File("well/map.txt"));
  PlaytestOptions options;
  options.Runs = 20;
  const PlaytestReport report = Playtest(demo.Folder(), options);
  ASSERT_EQ(report.Errors.count("well/map.txt: I/O error 5"), 1u) << FormatPlaytest(report);
}

namespace {

// A story folder with the demo's keywords and the story.pas given, saved at block `saved`.
void WriteStory(const TempDir& dir, const std::string& pages, int blocks, int saved = 0) {
  dir.Write("operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", "33\r\n");
  // save.txt: the page, Level, both scores, picture and sound.
  dir.Write("save.txt",
            saved == 0 ? std::string() : std::to_string(saved) + "\r\n0\r\n0\r\n0\r\n\r\n\r\n");
  dir.Write("story.pas",
            "program Small;\nPage : array of TBlock;\nGold : integer;\nbegin\n"
            "  SetLength(Page, " +
                std::to_string(blocks) + ");\n" + pages + "end.\n");
}

// A battle at the start: won, page 1; lost, page 2.
const char kBattle[] =
    "  Page[0].Battle('');\n  Page[0].Choice('', 1);\n  Page[0].Choice('', 2);\n"
    "  Page[1].Title('Победа');\n  Page[2].Title('Поражение');\n";

std::set<BlockKey> Endings(const PlaytestReport& report) {
  std::set<BlockKey> endings;
  for (const auto& [key, n] : report.Endings) endings.insert(key);
  return endings;
}

}  // namespace

// The reader can be made to win, lose or take both sides of every battle, so that what lies
// behind a battle he rarely wins is read too.
TEST(Playtest, BattleModesDecideWhatLiesBehindABattle) {
  TempDir dir;
  WriteStory(dir, kBattle, 3);
  const struct {
    BattleMode mode;
    std::set<BlockKey> endings;
    const char* told;
  } cases[] = {
      {BattleMode::Win, {{"", 1}}, "всегда побеждает (--battles win)"},
      {BattleMode::Lose, {{"", 2}}, "всегда проигрывает (--battles lose)"},
      {BattleMode::Both, {{"", 1}, {"", 2}}, "наугад (--battles both)"},
  };
  for (const auto& c : cases) {
    PlaytestOptions options;
    options.Runs = 40;
    options.Battles = c.mode;
    const PlaytestReport report = Playtest(dir.path(), options);
    SCOPED_TRACE(c.told);
    EXPECT_EQ(Endings(report), c.endings) << FormatPlaytest(report);
    EXPECT_NE(FormatPlaytest(report).find(c.told), std::string::npos);
  }
}

// Readings start where the author says and the report tells where: at --from's block with
// every variable at 0, or at save.txt's page; a --from outside the story is an error.
TEST(Playtest, SaysWhereReadingsStart) {
  TempDir dir;
  WriteStory(dir,
             "  Page[0].Title('Начало');\n  Page[0].Choice('Дальше', 1);\n"
             "  Page[1].Title('Середина');\n  Page[1].Choice('Дальше', 2);\n"
             "  Page[2].Title('Сохранённая');\n",
             3, 2);
  const struct {
    int64_t from;
    int32_t first;
    const char* told;
  } cases[] = {
      {-1, 2, "Начало прочтений: страница из save.txt, блок 2 «Сохранённая»"},
      {1, 1, "Начало прочтений: блок 1 (--from), все переменные 0; save.txt не читался"},
      {0, 0, "Начало прочтений: блок 0 (--from)"},
  };
  for (const auto& c : cases) {
    PlaytestOptions options;
    options.Runs = 2;
    options.From = c.from;
    const PlaytestReport report = Playtest(dir.path(), options);
    ASSERT_TRUE(report.FirstPage.has_value()) << FormatPlaytest(report);
    EXPECT_EQ(report.FirstPage->Block, c.first);
    EXPECT_NE(FormatPlaytest(report).find(c.told), std::string::npos) << FormatPlaytest(report);
    EXPECT_TRUE(ReachedAnEnding(report));
  }
  PlaytestOptions outside;
  outside.Runs = 1;
  outside.From = 3;
  const PlaytestReport report = Playtest(dir.path(), outside);
  ASSERT_EQ(report.Errors.size(), 1u) << FormatPlaytest(report);
  EXPECT_NE(report.Errors.begin()->first.find("Блока 3 нет в истории"), std::string::npos);
}

// A story no reading finishes is told (the command then exits 1); a circle of code blocks that
// never repeats its state is stopped after the play-test's own ceiling, naming its blocks.
TEST(Playtest, TellsAStoryWithoutAnEndingAndACircleWithItsBlocks) {
  TempDir dir;
  WriteStory(dir,
             "  Page[0].Title('Туда');\n  Page[0].Choice('Обратно', 1);\n"
             "  Page[1].Title('Сюда');\n  Page[1].Choice('Обратно', 0);\n"
             "  Page[1].Choice('В круг', 2);\n"
             "  Page[2].Code;\n  Page[2].Text(\nGold:=Gold+1;\n');\n  Page[2].Choice('', 3);\n"
             "  Page[3].Code;\n  Page[3].Choice('', 2);\n",
             4);
  PlaytestOptions options;
  options.Runs = 4;
  options.MaxChoices = 30;
  const PlaytestReport report = Playtest(dir.path(), options);
  EXPECT_FALSE(ReachedAnEnding(report)) << FormatPlaytest(report);
  ASSERT_EQ(report.Errors.size(), 1u) << FormatPlaytest(report);
  const std::string& message = report.Errors.begin()->first;
  EXPECT_NE(message.find("100000 переходов"), std::string::npos) << message;
  EXPECT_NE(message.find("(блоки круга: 2 3)"), std::string::npos) << message;
}

// The path to an error is cut to its last blocks, and the report says so.
TEST(Playtest, MarksACutPath) {
  TempDir dir;
  std::string pages;
  for (int b = 0; b < 20; ++b) {
    pages += "  Page[" + std::to_string(b) + "].Title('Шаг');\n  Page[" + std::to_string(b) +
             "].Choice('Дальше', " + std::to_string(b + 1) + ");\n";
  }
  pages += "  Page[20].Title('Нет картинки');\n  Page[20].Image('nowhere.png');\n";
  WriteStory(dir, pages, 21);
  PlaytestOptions options;
  options.Runs = 1;
  const PlaytestReport report = Playtest(dir.path(), options);
  ASSERT_EQ(report.Errors.size(), 1u) << FormatPlaytest(report);
  const PlaytestReport::Error& error = report.Errors.begin()->second;
  EXPECT_TRUE(error.PathCut);
  EXPECT_EQ(error.Path.size(), kPlaytestTrail);
  EXPECT_EQ(error.Path.back(), (BlockKey{"", 19}));
  EXPECT_NE(FormatPlaytest(report).find("путь (последние 12 блоков): … 8 9 "), std::string::npos)
      << FormatPlaytest(report);
}
