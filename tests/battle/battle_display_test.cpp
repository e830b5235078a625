#include <gtest/gtest.h>

#include "dice_builders.h"

#include <string>

#include "battle/battle_display.h"
#include "battle/battle_log.h"
#include "core/story_error.h"
#include "support/temp_dir.h"

namespace {

TEST(BattleDisplay, StoryEnemyTwosDefendInSharedBrackets) {
  EXPECT_EQ(DiceListText(List({2, 2, 3, 4}), true), u"(22)24");
  EXPECT_EQ(DiceListText(List({2, 2, 3, 4}), false), u"2234");
  EXPECT_EQ(DiceListText(List({1, 2, 5, 2, 7}), true), u"1(2)5(2)+6");
  EXPECT_EQ(DiceListText(List({3, 6, 7, 7}), false), u"36+6+6");
  EXPECT_EQ(DrawRazbor(Counts({4, 0, 2, 1, 1}), true), u"(22)24");
  EXPECT_EQ(DrawRazbor(Counts({4, 0, 2, 1, 1}), false), u"2234");
}

TEST(BattleDisplay, RerolledDiceShowAsStars) {
  EXPECT_EQ(DrawRazbor(Counts({-2, 0, 1, 0, 1, 1, 1}), false), u"2456**");
  EXPECT_EQ(DrawRazbor(Counts({-6}), false), u"******");
}

TEST(BattleDisplay, CombinationLineOfTheMemo) {
  EXPECT_EQ(ComboLine(Counts({8, 2, 2, 1, 2, 0, 1})), u"11(22)2446");
  EXPECT_EQ(ComboLine(Counts({3, 0, 0, 2, 0, 1})), u"225");  // attack twos only: no brackets
  EXPECT_EQ(ComboLine(Counts({0})), u"");
}

TEST(BattleDisplay, LogValuesAsCharacters) {
  EXPECT_EQ(ElemLog({1, -1, 0, 9, 2, 0}, -1), u"1-10920");
  EXPECT_EQ(ElemLog(Counts({12, 10, 11, 12, 0, 0, 1}), 0), u":;<001");
  EXPECT_THROW(ElemLog(TDices{}, 7), StoryError);
}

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

TEST_F(BattleLogTest, FailedWritesAreReported) {
  BattleLog log;
  try {
    log.WriteToLog(u"x");
    FAIL();
  } catch (const StoryError& e) {
    EXPECT_STREQ(e.what(), "I/O error 103");
  }
  EXPECT_THROW(log.Open((dir_.path() / "missing" / "Log.txt").string()), StoryError);
  if (std::filesystem::exists("/dev/full")) {
    log.Open("/dev/full");
    try {
      log.WriteToLog(u"x");
      FAIL();
    } catch (const StoryError& e) {
      EXPECT_STREQ(e.what(), "Disk full");
    }
  }
}

}  // namespace
