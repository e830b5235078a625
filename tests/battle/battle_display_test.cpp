// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "dice_builders.h"

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "battle/battle_display.h"
#include "battle/battle_log.h"
#include "core/story_error.h"
#include "support/temp_dir.h"

namespace {

// With the flag set, neighbouring twos share one pair of brackets and a lone two gets its own; a
// seven draws as +6 either way, as in 1(2)5(2)+6. DrawRazbor on counts gives the same text as
// DiceListText on the matching list.
TEST(BattleDisplay, StoryEnemyTwosDefendInSharedBrackets) {
  EXPECT_EQ(DiceListText(List({2, 2, 3, 4}), true), u"(22)24");
  EXPECT_EQ(DiceListText(List({2, 2, 3, 4}), false), u"2234");
  EXPECT_EQ(DiceListText(List({1, 2, 5, 2, 7}), true), u"1(2)5(2)+6");
  EXPECT_EQ(DiceListText(List({3, 6, 7, 7}), false), u"36+6+6");
  EXPECT_EQ(DrawRazbor(Counts({4, 0, 2, 1, 1}), true), u"(22)24");
  EXPECT_EQ(DrawRazbor(Counts({4, 0, 2, 1, 1}), false), u"2234");
}

// A first count of -2 or -6 draws two or six stars after any faces.
TEST(BattleDisplay, RerolledDiceShowAsStars) {
  EXPECT_EQ(DrawRazbor(Counts({-2, 0, 1, 0, 1, 1, 1}), false), u"2456**");
  EXPECT_EQ(DrawRazbor(Counts({-6}), false), u"******");
}

// What each mark of a combination field draws; anything else in the field draws nothing.
TEST(BattleDisplay, DiceOfFieldReadsEveryMark) {
  using D = DieFace;
  // Bracketed digits read as Defending, a digit after + as Bonus, and each * as Rerolled with face
  // 0; the last field gives no dice at all.
  const struct {
    std::u16string_view field;
    std::vector<DieFace> dice;
  } cases[] = {
      {u"", {}},
      {u"2234", {{D::Plain, 2}, {D::Plain, 2}, {D::Plain, 3}, {D::Plain, 4}}},
      {u"(22)24", {{D::Defending, 2}, {D::Defending, 2}, {D::Plain, 2}, {D::Plain, 4}}},
      {u"1(2)5(2)+6",
       {{D::Plain, 1}, {D::Defending, 2}, {D::Plain, 5}, {D::Defending, 2}, {D::Bonus, 6}}},
      {u"2456**",
       {{D::Plain, 2},
        {D::Plain, 4},
        {D::Plain, 5},
        {D::Plain, 6},
        {D::Rerolled, 0},
        {D::Rerolled, 0}}},
      {u"0x7+9+(", {}},
  };
  for (const auto& c : cases) {
    const std::vector<DieFace> dice = DiceOfField(c.field);
    // The field is narrowed char by char only to label a failure; every case here is ASCII.
    EXPECT_EQ(dice, c.dice) << std::string(c.field.begin(), c.field.end());
  }
}

// Faces come out in ascending order, with defending twos bracketed; an all-zero count gives an
// empty line.
TEST(BattleDisplay, CombinationLineOfTheMemo) {
  EXPECT_EQ(ComboLine(Counts({8, 2, 2, 1, 2, 0, 1})), u"11(22)2446");
  EXPECT_EQ(ComboLine(Counts({3, 0, 0, 2, 0, 1})), u"225");  // attack twos only: no brackets
  EXPECT_EQ(ComboLine(Counts({0})), u"");
}

// The outcome's line on the last turn: each side's combination and points, whether they
// counted, and why not; the formula only where the table agrees with the sum.
TEST(BattleDisplay, WhyTheLastTurnScoredAsItDid) {
  // In each sum table, index 2 is defence, 3 is attack and 4 is points. In the first case the
  // man's attack 1 beats the bot's defence 0, so the bot's 2 points do not count. In the third
  // case the bot's attack 2 beats the man's defence 0, so his 21 points do not count, and no
  // formula is shown.
  struct Case {
    TDices man, manSum, bot, botSum;
    std::u16string line;
  };
  const Case cases[] = {
      {Counts({8, 2, 2, 1, 2, 0, 1}),
       {-1, 2, 2, 1, 4, 0},
       Counts({3, 0, 0, 0, 1, 0, 2}),
       {-1, 0, 0, 0, 2, 0},
       u"Последний ход: ваше комбо 11(22)2446 — 2²×1 = 4 очка; комбо бота 466 — 1²×2 = 2 очка, "
       u"не в счёт: ваша атака 1 больше его защиты 0."},
      {Counts({2, 1, 0, 0, 0, 1, 0}),
       {-1, 2, 0, 0, 0, 0},
       Counts({1, 0, 0, 0, 0, 0, 1}),
       {-1, 0, 0, 0, 0, 0},
       u"Последний ход: ваше комбо 15 — 0 очков; комбо бота 6 — 0 очков."},
      {Counts({1, 0, 0, 0, 0, 0, 1}),
       {-1, 0, 0, 0, 21, 0},
       Counts({2, 0, 0, 2}),
       {-1, 0, 0, 2, 0, 0},
       u"Последний ход: ваше комбо 6 — 21 очко, не в счёт: атака бота 2 больше вашей защиты 0; "
       u"комбо бота 22 — 0 очков."},
      {Counts({5, 0, 0, 0, 2, 0, 3}),
       {-1, 0, 0, 0, 12, 0},
       Counts({1, 0, 0, 0, 0, 0, 1}),
       {-1, 0, 0, 0, 0, 0},
       u"Последний ход: ваше комбо 44666 — 2²×3 = 12 очков; комбо бота 6 — 0 очков."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnScoreText(c.man, c.manSum, c.bot, c.botSum), c.line);
  }
}

// Values 10, 11 and 12 come out as ':', ';' and '<', the characters after '9', while -1 stays
// "-1"; a start of 7 on an empty set throws StoryError.
TEST(BattleDisplay, LogValuesAsCharacters) {
  EXPECT_EQ(ElemLog({1, -1, 0, 9, 2, 0}, -1), u"1-10920");
  EXPECT_EQ(ElemLog(Counts({12, 10, 11, 12, 0, 0, 1}), 0), u":;<001");
  EXPECT_THROW(ElemLog(TDices{}, 7), StoryError);
}

// Three significant digits are kept: 100.5 rounds to 101, 999.5 to 1E3, and 1500 to 1,5E3 with the
// chosen separator; whole values lose their fraction.
TEST(BattleDisplay, SearchClockInGeneralFormat) {
  struct Case {
    double seconds;
    char16_t separator;
    std::u16string text;
  };
  const Case cases[] = {
      {0.5, u',', u"0,5"},   {1.0, u',', u"1"},      {10.5, u'.', u"10.5"}, {100.5, u'.', u"101"},
      {999.5, u'.', u"1E3"}, {1500, u',', u"1,5E3"}, {0, u'.', u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimer(c.seconds, c.separator), c.text);
}

class BattleLogTest : public testing::Test {
 protected:
  TempDir dir_;
};

// Open empties an existing file, and each labeled write is readable on disk at once, before the
// log is closed or destroyed.
TEST_F(BattleLogTest, LinesAreWindows1251WithCrLfAndOnDiskAtOnce) {
  const auto path = dir_.path() / "Log.txt";
  std::ofstream(path) << "old battle";
  BattleLog log;
  log.Open(path.string());
  EXPECT_EQ(ReadBytes(path), "");  // replaced, empty
  log.LabeledLog(Counts({6, 2, 0, 1, 0, 1, 2}), u"Количество кубиков у бота:", 0);
  EXPECT_EQ(ReadBytes(path),
            "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xEA\xF3\xE1\xE8\xEA\xEE\xE2 \xF3 "
            "\xE1\xEE\xF2\xE0:\r\n201012\r\n");
}

// A log that cannot be opened or written never raises: the press goes on, the failure is kept.
TEST_F(BattleLogTest, FailuresAreKeptNotRaised) {
  // Each case builds its situation in a fresh TempDir and returns the path given to Open.
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // returns the log path
    std::string failure;
  };
  const Case cases[] = {
      {"folder missing", [](const TempDir& d) { return d.File("missing/Log.txt"); },
       "File not found"},
      {"Log.txt is a folder",
       [](const TempDir& d) {
         std::filesystem::create_directory(d.File("Log.txt"));
         return d.File("Log.txt");
       },
       "File access denied"},
      {"parent is a file", [](const TempDir& d) { return d.Write("f", "x") + "/Log.txt"; },
       "File not found"},
      {"disk full", [](const TempDir&) { return std::string("/dev/full"); }, "Disk full"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    BattleLog log;
    const std::string path = c.make(dir);
    // The disk-full case is skipped on systems without /dev/full.
    if (path == "/dev/full" && !std::filesystem::exists(path)) continue;
    EXPECT_NO_THROW(log.Open(path)) << c.name;
    EXPECT_NO_THROW(log.LabeledLog(Counts({6, 2, 0, 1, 0, 1, 2}), u"label", 0)) << c.name;
    // Failure holds the message until ClearFailure empties it; the next write on the failed log
    // sets the same message again.
    EXPECT_EQ(log.Failure(), c.failure) << c.name;
    log.ClearFailure();
    EXPECT_EQ(log.Failure(), "") << c.name;
    log.WriteToLog(u"again");  // still failing, told again
    EXPECT_EQ(log.Failure(), c.failure) << c.name;
  }

  // A log that was never opened still fails only by recording the error.
  BattleLog never;
  never.WriteToLog(u"x");
  EXPECT_EQ(never.Failure(), "I/O error 103");  // the platform's "file not open"
}

// A story folder must not reach the reader's files through Log.txt.
TEST_F(BattleLogTest, NeverWritesThroughALink) {
  // Symbolic and hard links to a file outside the story are both refused: the log stays closed,
  // records File access denied, and the target keeps its text.
  const std::string target = dir_.Write("elsewhere/notes.txt", "the reader's notes");
  for (const bool hard : {false, true}) {
    TempDir story;
    const std::string path = story.File("Log.txt");
    std::error_code ec;
    if (hard) {
      std::filesystem::create_hard_link(target, path, ec);
    } else {
      std::filesystem::create_symlink(target, path, ec);
    }
    ASSERT_FALSE(ec) << ec.message();
    BattleLog log;
    log.Open(path);
    log.WriteToLog(u"line");
    EXPECT_FALSE(log.IsOpen()) << hard;
    EXPECT_EQ(log.Failure(), "File access denied") << hard;
    EXPECT_EQ(ReadBytes(target), "the reader's notes") << hard;
  }
}

// A pipe named Log.txt would block the open until someone read it.
TEST_F(BattleLogTest, APipeDoesNotHoldTheWindow) {
  const std::string path = dir_.File("Log.txt");
  // A named pipe with no reader would make an ordinary open wait forever, so this test ends only
  // if Open does not block; a failure must then be recorded.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  BattleLog log;
  log.Open(path);
  log.WriteToLog(u"x");
  EXPECT_FALSE(log.Failure().empty());
}

}  // namespace
