// SPDX-License-Identifier: MIT
// The play-test: seeded readings of the demo reach every ending and repeat exactly, whatever
// the number of threads; an error is reported with the blocks that led to it.
#include <cstdlib>
#include <filesystem>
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
  dir.Write("operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", "33\r\n");
  dir.Write("save.txt", "");
  dir.Write("story.pas",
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
