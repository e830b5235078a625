// SPDX-License-Identifier: MIT
// Going back, bookmarks and a campaign that survives quitting: each resumes the reading
// exactly where it was, through code blocks, battles, map picks and a restart of the program.
#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "map/campaign_file.h"
#include "script/session/snapshot_file.h"
#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// One run of the program on a folder: a story folder and a data folder that outlive it.
struct Reading : ScriptedReading {
  Reading(const fs::path& folder, const fs::path& data) : ScriptedReading(folder) {
    session.KeepReadingIn(data);
  }
};

struct Folders {
  explicit Folders(const std::string& fixture = "story_basic") : story({fixture}) {}
  StoryCopy story;
  TempDir data;
};

struct Seen {
  int32_t block;
  std::vector<std::u16string> choices;
  int32_t gold;
  int32_t scoreMan;
  std::string save;
};

Seen Look(const Reading& r, const Folders& f) {
  return {r.session.Page().Block, r.session.Page().Choices, Var(r.session.Model(), u"Gold"),
          r.session.Model().ScoreMan, f.story.Read("save.txt")};
}

void ExpectSame(const Seen& a, const Seen& b) {
  EXPECT_EQ(a.block, b.block);
  EXPECT_EQ(a.choices, b.choices);
  EXPECT_EQ(a.gold, b.gold);
  EXPECT_EQ(a.scoreMan, b.scoreMan);
  EXPECT_EQ(a.save, b.save);
}

// The code block switches a choice of the treasury off and adds gold; a battle adds to the
// score. Going back undoes each, page by page, save.txt included.
TEST(ReadingBack, EachPageComesBackAsItWas) {
  Folders f;
  Reading r(f.story.Folder(), f.data.path());
  auto& s = r.session;
  ASSERT_TRUE(s.Start());
  EXPECT_FALSE(s.CanGoBack());
  std::vector<Seen> seen{Look(r, f)};
  ASSERT_TRUE(s.Choose(1));  // the code block: treasury, its first choice off
  seen.push_back(Look(r, f));
  ASSERT_TRUE(s.Choose(1));  // back through the code block: gold 20, on to block 3
  seen.push_back(Look(r, f));
  ASSERT_TRUE(s.Choose(1));  // to the start
  r.host.windows.battles = {true};
  ASSERT_TRUE(s.Choose(2));  // the guard's battle, won: score 3
  seen.push_back(Look(r, f));
  ASSERT_EQ(seen[1].choices, std::vector<std::u16string>{u"Вернуться"});
  ASSERT_EQ(seen.back().scoreMan, 3);

  ASSERT_TRUE(s.Back());  // before the battle
  EXPECT_EQ(s.Page().Block, 0);
  EXPECT_EQ(s.Model().ScoreMan, 0);
  for (int i = static_cast<int>(seen.size()) - 2; i >= 0; --i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(s.Back());
    ExpectSame(Look(r, f), seen[static_cast<size_t>(i)]);
  }
  EXPECT_FALSE(s.CanGoBack());
  EXPECT_FALSE(s.Back());
  // The treasury's switched-off choice is on again: the code block runs as the first time.
  ASSERT_TRUE(s.Choose(1));
  ExpectSame(Look(r, f), seen[1]);
}

// Back restores the picture the page showed and the sound that played on it.
TEST(ReadingBack, PictureAndSoundAreThoseOfThePage) {
  Folders f;
  f.story.Write("save.txt", "");
  Reading r(f.story.Folder(), f.data.path());
  auto& s = r.session;
  ASSERT_TRUE(s.Start());
  ASSERT_EQ(U16ToUtf8(s.Page().SoundName), "wind.wav");
  ASSERT_TRUE(s.Choose(4));  // down into the cave: its own picture, no sound
  ASSERT_TRUE(s.Back());
  EXPECT_EQ(s.Folder(), f.story.Folder());
  EXPECT_EQ(U16ToUtf8(s.Page().Image), "gate.png");
  EXPECT_EQ(s.Page().Sound, SoundChange::Play);
  EXPECT_EQ(U16ToUtf8(s.Page().SoundName), "wind.wav");
  EXPECT_EQ(f.story.Read("save.txt"), "0\r\n0\r\n0\r\n0\r\ngate.png\r\nwind.wav\r\n");
}

// Two map turns, each a pick and a won battle with a page after it; back one page undoes the
// second turn.
TEST(ReadingBack, AMapPickAndItsBattleAreUndone) {
  Folders f("story_campaign");
  Reading r(f.story.Folder(), f.data.path());
  auto& s = r.session;
  ASSERT_TRUE(s.Start());
  r.host.windows.picks = {5};
  r.host.windows.battles = {true};
  ASSERT_TRUE(s.Choose(1));
  ASSERT_EQ(s.Page().Block, 6);
  const CampaignProgress first = ProgressOf(s.Map());
  EXPECT_EQ(first.Turns, 6);
  EXPECT_EQ(first.NextStation, 5);
  r.host.windows.picks = {4};
  r.host.windows.battles = {true};
  ASSERT_TRUE(s.Choose(1));
  ASSERT_EQ(s.Map().Regions[1], std::vector<uint8_t>{5});
  ASSERT_EQ(r.view.sides[5], 1);

  ASSERT_TRUE(s.Back());
  EXPECT_EQ(s.Page().Block, 6);
  EXPECT_EQ(ProgressOf(s.Map()), first);
  EXPECT_EQ(s.Map().Map[5].Host, 0);
  EXPECT_EQ(r.view.sides[5], 0);
  EXPECT_EQ(r.view.turnsText, u"Осталось ходов: 6");
  EXPECT_EQ(f.story.Read("campaign.txt"), "6\r\n5\r\n1\r\n\r\n\r\n\r\n");
}

TEST(ReadingBack, GoesBackAHundredPages) {
  Folders f;
  Reading r(f.story.Folder(), f.data.path());
  auto& s = r.session;
  s.Configure({.SaveProgress = false});  // the count is the point here, not the files
  ASSERT_TRUE(s.Start());
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(s.JumpTo(i % 2 == 0 ? 14 : 10));
  int back = 0;
  while (s.Back()) ++back;
  EXPECT_EQ(back, static_cast<int>(StorySession::kBackPages));
}

// Quit and start again: the history is in the data folder, the campaign beside save.txt.
TEST(ReadingBack, HistoryAndCampaignSurviveARestartOfTheProgram) {
  Folders f("story_campaign");
  CampaignProgress progress;
  std::array<int, kRegionCount + 1> sides{};
  {
    Reading r(f.story.Folder(), f.data.path());
    ASSERT_TRUE(r.session.Start());
    r.host.windows.picks = {5, 4};
    r.host.windows.battles = {true, false};
    ASSERT_TRUE(r.session.Choose(1));
    ASSERT_TRUE(r.session.Choose(1));
    ASSERT_EQ(r.session.Page().Block, 7);
    progress = ProgressOf(r.session.Map());
    sides = r.view.sides;
    ASSERT_EQ(progress.Turns, 5);
    ASSERT_EQ(progress.Regions[1], std::vector<uint8_t>{5});
    ASSERT_FALSE(progress.Win);
  }
  EXPECT_TRUE(fs::is_directory(f.data.path() / "saves"));
  Reading again(f.story.Folder(), f.data.path());
  ASSERT_TRUE(again.session.Start());
  EXPECT_EQ(again.session.Page().Block, 7);
  EXPECT_EQ(ProgressOf(again.session.Map()), progress);
  EXPECT_EQ(again.view.sides, sides);
  EXPECT_EQ(again.view.turnsText, u"Осталось ходов: 5");
  EXPECT_TRUE(again.host.told.empty());
  // Back across the restart: the page before, then the camp before the campaign began.
  ASSERT_TRUE(again.session.Back());
  EXPECT_EQ(again.session.Page().Block, 6);
  EXPECT_EQ(again.session.Map().Turns, 6);
  EXPECT_TRUE(again.session.Map().Regions[1].empty());
  ASSERT_TRUE(again.session.Back());
  EXPECT_EQ(again.session.Page().Block, 0);
  EXPECT_EQ(again.session.Map().Turns, 7);
  EXPECT_EQ(Var(again.session.Model(), u"Level"), 0);
  EXPECT_FALSE(again.session.CanGoBack());
}

// A page reached by a code block's jump leaves CurrentBlock set, which save.txt does not
// keep: resumed there, the page is not remembered twice, and one Back goes one page back.
TEST(ReadingBack, APageAJumpLedToResumesWithoutAStutter) {
  Folders f;
  {
    Reading r(f.story.Folder(), f.data.path());
    ASSERT_TRUE(r.session.Start());
    ASSERT_TRUE(r.session.Choose(1));  // the code block: not gold enough, the treasury
    ASSERT_TRUE(r.session.Choose(1));  // back through it: gold 20, CurrentBlock:=3
    ASSERT_EQ(r.session.Page().Block, 3);
    ASSERT_EQ(Var(r.session.Model(), u"CurrentBlock"), 3);
  }
  Reading again(f.story.Folder(), f.data.path());
  ASSERT_TRUE(again.session.Start());
  ASSERT_EQ(again.session.Page().Block, 3);
  ASSERT_TRUE(again.session.Back());
  EXPECT_EQ(again.session.Page().Block, 2);
  ASSERT_TRUE(again.session.Back());
  EXPECT_EQ(again.session.Page().Block, 0);
  EXPECT_FALSE(again.session.CanGoBack());
}

TEST(ReadingBack, AStoryWithoutAMapWritesNoCampaign) {
  Folders f("story_fullscreen");
  Reading r(f.story.Folder(), f.data.path());
  ASSERT_TRUE(r.session.Start());
  EXPECT_FALSE(fs::exists(f.story.Folder() / "campaign.txt"));
}

TEST(ReadingBack, ADamagedCampaignStartsAFreshOneAndSaysSo) {
  const struct {
    const char* bytes;
    const char* why;
  } cases[] = {
      {"abc\r\n", "обрывается"},
      {"5\r\n0\r\n0\r\n1 2\r\n2\r\n\r\n", "занят дважды"},
      {"9\r\n0\r\n0\r\n\r\n\r\n\r\n", "больше 7"},
      {"5\r\n0\r\n0\r\n40\r\n\r\n\r\n", "района 40 нет"},
      {"5\r\n0\r\n0\r\n1 x\r\n\r\n\r\n", "ожидались числа"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Folders f;
    f.story.Write("save.txt", "9\r\n10\r\n0\r\n0\r\n\r\n\r\n");
    f.story.Write("campaign.txt", c.bytes);
    Reading r(f.story.Folder(), f.data.path());
    ASSERT_TRUE(r.session.Start());
    EXPECT_EQ(ProgressOf(r.session.Map()), CampaignProgress{});
    ASSERT_EQ(r.host.told.size(), 1u);
    EXPECT_NE(r.host.told[0].find("campaign.txt"), std::string::npos);
    EXPECT_NE(r.host.told[0].find(c.why), std::string::npos) << r.host.told[0];
    EXPECT_NE(r.host.told[0].find("начинается заново"), std::string::npos);
    // The fresh campaign is written over the damaged file.
    EXPECT_EQ(f.story.Read("campaign.txt"), "7\r\n0\r\n0\r\n\r\n\r\n\r\n");
  }
}

// A bookmark resumes the page it was made on, after the reading went elsewhere, and its file
// reads back the same.
TEST(ReadingBack, ABookmarkResumesItsPage) {
  Folders f;
  Reading r(f.story.Folder(), f.data.path());
  auto& s = r.session;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.Choose(1));
  const ResumeSnapshot mark = s.Snapshot();
  EXPECT_EQ(U16ToUtf8(mark.Title), "Сокровищница");
  const Seen there = Look(r, f);
  ASSERT_TRUE(s.Choose(1));
  ASSERT_TRUE(s.Restart());

  std::vector<Bookmark> shelf{{u"перед\\ходом\nи после", mark}};
  const std::vector<Bookmark> read = ReadBookmarksText(BookmarksText(shelf));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Name, shelf[0].Name);
  EXPECT_EQ(read[0].Snapshot.State, mark.State);
  ASSERT_TRUE(s.Restore(read[0].Snapshot));
  ExpectSame(Look(r, f), there);
  // And back from the bookmark to where the reader was.
  ASSERT_TRUE(s.Back());
  EXPECT_EQ(s.Page().Block, 0);
}

TEST(ReadingBack, ASnapshotOfAnotherStoryOrFolderIsRefused) {
  Folders f;
  Reading r(f.story.Folder(), f.data.path());
  ASSERT_TRUE(r.session.Start());
  ResumeSnapshot other = r.session.Snapshot();
  other.State.Story ^= 1;
  EXPECT_THROW(r.session.Restore(other), StoryError);
  ResumeSnapshot elsewhere = r.session.Snapshot();
  elsewhere.State.Folder = "/tmp";
  EXPECT_THROW(r.session.Restore(elsewhere), StoryError);
  EXPECT_EQ(r.session.Page().Block, 0);
  EXPECT_EQ(r.session.Folder(), f.story.Folder());
}

TEST(ReadingBack, ADamagedHistoryIsToldAndLeftBehind) {
  Folders f;
  {
    Reading r(f.story.Folder(), f.data.path());
    ASSERT_TRUE(r.session.Start());
    ASSERT_TRUE(r.session.Choose(1));
  }
  fs::path history;
  for (const auto& e : fs::recursive_directory_iterator(f.data.path())) {
    if (e.path().filename() == "history.txt") history = e.path();
  }
  ASSERT_FALSE(history.empty());
  std::string bytes = f.data.Read(fs::relative(history, f.data.path()).string());
  bytes.resize(bytes.size() / 2);
  f.data.Write(fs::relative(history, f.data.path()).string(), bytes);
  Reading r(f.story.Folder(), f.data.path());
  ASSERT_TRUE(r.session.Start());
  EXPECT_EQ(r.session.Page().Block, 2);
  ASSERT_EQ(r.host.told.size(), 1u);
  EXPECT_NE(r.host.told[0].find("повреждён"), std::string::npos);
  EXPECT_FALSE(r.session.CanGoBack());
  // The damaged file is put aside whole, not written over.
  fs::path aside = history;
  aside += ".damaged";
  EXPECT_EQ(f.data.Read(fs::relative(aside, f.data.path()).string()), bytes);
}

// A campaign.txt the reader made read-only stays as it is, and a data folder that cannot be
// made keeps no history on disk: each is told once, and the reading goes on.
TEST(ReadingBack, FilesThatCannotBeWrittenAreToldOnceAndKept) {
  Folders f("story_campaign");
  f.story.Write("campaign.txt", "7\r\n0\r\n0\r\n\r\n\r\n\r\n");
  ASSERT_EQ(::chmod(f.story.File("campaign.txt").c_str(), 0444), 0);
  f.data.Write("not-a-folder", "x");
  Reading r(f.story.Folder(), f.data.path() / "not-a-folder");
  ASSERT_TRUE(r.session.Start());
  r.host.windows.picks = {5, 4};
  r.host.windows.battles = {true, true};
  ASSERT_TRUE(r.session.Choose(1));
  ASSERT_TRUE(r.session.Choose(1));
  EXPECT_EQ(f.story.Read("campaign.txt"), "7\r\n0\r\n0\r\n\r\n\r\n\r\n");
  ASSERT_EQ(r.host.told.size(), 2u);
  EXPECT_NE(r.host.told[0].find("защищён от записи"), std::string::npos) << r.host.told[0];
  EXPECT_NE(r.host.told[1].find("Не удалось создать папку"), std::string::npos) << r.host.told[1];
  ASSERT_TRUE(r.session.Back());  // the history in memory still goes back
  EXPECT_EQ(r.session.Map().Turns, 6);
}

TEST(SnapshotFile, DamagedFilesAreRefused) {
  const char* cases[] = {
      "",
      "storyplayer history 2\ncount 0\nend\n",
      "storyplayer history 1\ncount 5\nend\n",
      "storyplayer history 1\ncount 0\n",
      "storyplayer history 1\ncount 1\nsnapshot\nfolder /x\nstory 1\nblock 99999999999\n",
      "storyplayer history 1\ncount 1\nsnapshot\nfolder \\q\n",
  };
  for (const char* bytes : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_THROW(ReadHistoryText(bytes), StoryError);
  }
  EXPECT_TRUE(ReadHistoryText("storyplayer history 1\ncount 0\nend\n").empty());
}

}  // namespace

namespace {

// Blocks 1 and 2 are code blocks that cut their own condition line on the first pass (the
// story changes itself); each leads to a page that leads back to the start.
void WriteSelfChangingStory(const TempDir& dir) {
  WriteStoryFolder(dir,
                   "program Cuts;\nPage : array of TBlock;\nGold : integer;\nbegin\n"
                   "  SetLength(Page, 5);\n"
                   "  Page[0].Title('Старт');\n  Page[0].Choice('Налево', 1);\n"
                   "  Page[0].Choice('Направо', 2);\n"
                   "  Page[1].Code;\n  Page[1].Text(\nif Level = 0 then Gold:=1;\n');\n"
                   "  Page[1].Choice('', 3);\n"
                   "  Page[2].Code;\n  Page[2].Text(\nif Level = 0 then Gold:=2;\n');\n"
                   "  Page[2].Choice('', 4);\n"
                   "  Page[3].Title('Слева');\n  Page[3].Choice('Назад', 0);\n"
                   "  Page[4].Title('Справа');\n  Page[4].Choice('Назад', 0);\nend.\n");
}

std::vector<uint32_t> ChangedBlocks(const ReadingState& state) {
  std::vector<uint32_t> blocks;
  for (const auto& [n, block] : state.Changed) blocks.push_back(n);
  return blocks;
}

}  // namespace

// Restoring a state puts back exactly the blocks it had changed: those another reading changed
// since are as compiled again, also when restores follow one another.
TEST(ReadingBack, ARestoredStateHasExactlyItsChangedBlocks) {
  TempDir dir;
  WriteSelfChangingStory(dir);
  ScriptedReading r(dir.path());
  auto& s = r.session;
  ASSERT_TRUE(s.Start());
  const ResumeSnapshot start = s.Snapshot();
  ASSERT_TRUE(s.Choose(1));
  const ResumeSnapshot left = s.Snapshot();
  ASSERT_TRUE(s.Restore(start));
  ASSERT_TRUE(s.Choose(2));
  const ResumeSnapshot right = s.Snapshot();
  ASSERT_TRUE(s.Choose(1));  // back at the start with block 2 changed
  ASSERT_TRUE(s.Choose(1));  // and block 1 too
  const ResumeSnapshot both = s.Snapshot();

  const struct {
    const char* what;
    const ResumeSnapshot& snapshot;
    int32_t page;
    std::vector<uint32_t> changed;
    int32_t gold;
  } cases[] = {
      {"nothing changed", start, 0, {}, 0},
      {"left only", left, 3, {1}, 1},
      {"right only", right, 4, {2}, 2},
      {"both", both, 3, {1, 2}, 1},
      {"right again after both", right, 4, {2}, 2},
      {"left again after right", left, 3, {1}, 1},
      {"nothing again", start, 0, {}, 0},
  };
  EXPECT_EQ(ChangedBlocks(start.State), std::vector<uint32_t>{});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(s.Restore(c.snapshot));
    EXPECT_EQ(s.Page().Block, c.page);
    const ResumeSnapshot now = s.Snapshot();
    EXPECT_EQ(ChangedBlocks(now.State), c.changed);
    EXPECT_EQ(now.State.Changed, c.snapshot.State.Changed);
    EXPECT_EQ(Var(s.Model(), u"Gold"), c.gold);
    for (const uint32_t b : {1u, 2u}) {
      const bool cut = std::find(c.changed.begin(), c.changed.end(), b) != c.changed.end();
      ASSERT_EQ(s.Model().Blocks[b].Text.size(), 1u);
      EXPECT_EQ(s.Model().Blocks[b].Text[0].find(u"if") == std::u16string::npos, cut) << b;
    }
  }
}
