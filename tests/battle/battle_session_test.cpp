// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_display.h"
#include "battle/battle_session.h"
#include "core/cp1251.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "support/temp_dir.h"
#include "support/thrown.h"

namespace {

using Lines = std::vector<std::u16string>;

const std::u16string kMan = u"Количество кубиков у человека:";
const std::u16string kBot = u"Количество кубиков у бота:";
const std::u16string kTree = u"Дерево исходов:";

class BattleSessionTest : public testing::Test {
 protected:
  explicit BattleSessionTest(uint64_t seed = 52)
      : random_(seed), session_(model_, random_, (dir_.path() / "Log.txt").string()) {
    session_.OpenLog();
  }

  std::string LogBytes() const { return ReadBytes(dir_.path() / "Log.txt"); }
  static std::string Encoded(const Lines& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += EncodeCp1251(line) + "\r\n";
    return bytes;
  }

  struct Seen {
    int stage;
    std::u16string player, bot, manTablo, botTablo, button2;
    bool button3;
    Lines memo;
  };
  void ExpectView(const Seen& e) {
    const BattleView& v = session_.View();
    EXPECT_EQ(session_.State().GameStage, e.stage);
    EXPECT_EQ(v.PlayerCombo, e.player);
    EXPECT_EQ(v.BotCombo, e.bot);
    EXPECT_EQ(v.ManTablo, e.manTablo);
    EXPECT_EQ(v.BotTablo, e.botTablo);
    EXPECT_EQ(v.Button2Caption, e.button2);
    EXPECT_EQ(v.Button3Visible, e.button3);
    EXPECT_EQ(v.SpinEdit1ReadOnly, !e.button3);
    EXPECT_EQ(v.LabeledEdit1Caption,
              e.button3 ? u"Конверсия(первая цифра что конвертируем , вторая - во что)"
                        : u"Какие цифры перебрасываем");
    EXPECT_EQ(v.Memo1, e.memo);
  }

  // Presses until the man fixes his combination first (the seed-52 battle's second turn).
  void PlayToManFirst() {
    session_.Begin(u"");
    session_.MainPress(u"", 1);
    session_.MainPress(u"", 1);
    ASSERT_EQ(session_.State().GameStage, 1);
  }

  TempDir dir_;
  StoryModel model_;
  RandomSource random_;
  BattleSession session_;
};

// The seed-52 battle, checked by hand: an invalid request, a three spent on a conversion
// that finds nothing to convert, the bot answering the man, then leading, and the man
// winning 12 to 2.
TEST_F(BattleSessionTest, WholeBattleWithAFixedSeed) {
  EXPECT_EQ(LogBytes(), "");
  EXPECT_EQ(session_.View().Button2Caption, u"Начать бой");
  EXPECT_EQ(session_.View().LabeledEdit1Caption,
            u"Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс");
  session_.Begin(u"");

  session_.MainPress(u"", 1);  // throw: the man holds more ones and moves first
  ExpectView({3, u"112355", u"134445", u"0", u"0", u"Переброс", false, {}});
  EXPECT_FALSE(session_.State().BotHod);

  session_.MainPress(u"8", 1);  // no face 8: the edit is cleared, the phase stays
  EXPECT_EQ(session_.View().LabeledEdit1, u"");
  ExpectView({3, u"112355", u"134445", u"0", u"0", u"Переброс", false, {}});

  session_.MainPress(u"", 1);  // reroll nothing; the bot rerolls knowing that
  ExpectView({1, u"112355", u"113466", u"0", u"0", u"Следующий ход", true, {u"Ход человека"}});

  session_.ConversionPress(u"34");  // the only three is spent, nothing left to convert
  EXPECT_EQ(session_.View().PlayerCombo, u"11255");
  EXPECT_EQ(session_.View().LabeledEdit1, u"34");

  EXPECT_EQ(session_.View().LastTurn, u"");
  session_.MainPress(u"34", 1);  // one two into attack; the bot defends and scores 2
  EXPECT_EQ(session_.View().LastTurn,
            u"Последний ход: ваше комбо 11255 — 0 очков; комбо бота 1(2)466 — 1²×2 = 2 очка.");
  const Lines firstTurn = {u"Ход человека", u"Ваше комбо:", u"11255", u"Итоговое комбо машины:",
                           u"1(2)466"};
  ExpectView({3, u"12446+6+6", u"****", u"0", u"2", u"Переброс", false, firstTurn});
  EXPECT_TRUE(session_.State().BotHod);
  EXPECT_EQ(session_.View().LabeledEdit1, u"34");  // kept for the next request

  session_.MainPress(u"", 1);  // the bot leads with 1 4 5
  Lines secondTurn = firstTurn;
  secondTurn.insert(secondTurn.end(), {u"Ход машины", u"Итоговое комбо машины:", u"145"});
  ExpectView({2, u"1244666", u"3445", u"0", u"2", u"Следующий ход", true, secondTurn});

  session_.MainPress(u"", 1);  // the man's four-four-six-six-six scores 12: won
  ExpectView({0, u"", u"", u"12", u"2", u"Начать бой", false, {}});
  EXPECT_EQ(session_.View().LastTurn,
            u"Последний ход: ваше комбо 1244666 — 2²×3 = 12 очков; комбо бота 145 — 0 очков.");
  EXPECT_TRUE(session_.View().MustClose);
  EXPECT_TRUE(session_.Win());
  EXPECT_EQ(model_.ScoreMan, 0);
  EXPECT_EQ(model_.ScoreBot, 0);

  const Lines log = {kMan,      u"211020", kBot,       u"101310", kMan,      u"211020", kBot,
                     u"101310", kMan,      u"211020",  kBot,      u"101310", kTree,     u"-110910",
                     kMan,      u"110203", kBot,       u"100030", kMan,      u"110203", kBot,
                     u"001210", kTree,     u"10-1900", kMan,      u"013001", kBot,      u"003012"};
  EXPECT_EQ(LogBytes(), Encoded(log));

  // The next battle shows nothing of this one.
  session_.Begin(u"");
  ExpectView({0, u"", u"", u"", u"", u"Начать бой", false, {}});
  EXPECT_EQ(session_.View().LastTurn, u"");
}

TEST_F(BattleSessionTest, StoryEnemyShowsItsDefendingTwosInBrackets) {
  session_.Begin(u"2234");
  session_.MainPress(u"", 0);
  EXPECT_EQ(session_.View().BotCombo, u"(22)24");
  session_.MainPress(u"", 0);
  EXPECT_EQ(session_.View().BotCombo, u"(22)24");  // it never rerolls
}

TEST_F(BattleSessionTest, StoryEnemyWithOtherCharactersIsRefusedBeforeTheFirstThrow) {
  for (const std::u16string bad : {u"12x", u"1280", u"3 4"}) {
    session_.Begin(bad);
    EXPECT_THROW(session_.MainPress(u"", 0), StoryError);
    EXPECT_EQ(session_.State().GameStage, 0);
    EXPECT_EQ(session_.State().DiceMan, TDices{});
    EXPECT_EQ(session_.View().Button2Caption, u"Начать бой");
    EXPECT_EQ(session_.View().ManTablo, u"");
    EXPECT_EQ(LogBytes(), "");
  }
}

TEST_F(BattleSessionTest, EndCheckOnTheFirstPressWithPresetScores) {
  struct Case {
    int man, bot;
    bool ends, win;
  };
  const Case cases[] = {{6, 0, true, true},
                        {6, 6, false, false},
                        {5, 5, false, false},
                        {9, 7, true, true},
                        {3, 7, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.man << ":" << c.bot);
    session_.Close();
    model_.ScoreMan = c.man;
    model_.ScoreBot = c.bot;
    session_.Begin(u"");
    session_.MainPress(u"", 0);
    EXPECT_EQ(session_.View().MustClose, c.ends);
    EXPECT_EQ(session_.Win(), c.win);
    EXPECT_EQ(session_.State().GameStage, c.ends ? 0 : 3);
    EXPECT_EQ(session_.View().ManTablo, std::u16string(1, u'0' + c.man));
    if (c.ends) {
      EXPECT_EQ(model_.ScoreMan, 0);
      EXPECT_TRUE(session_.View().Memo1.empty());
      EXPECT_EQ(session_.View().PlayerCombo, u"");
    }
  }
}

TEST_F(BattleSessionTest, RequestWithALetterStopsThePressInTheRerollPhase) {
  session_.Begin(u"");
  session_.MainPress(u"", 1);
  const std::string logBefore = LogBytes();
  EXPECT_EQ(ThrownMessage([&] { session_.MainPress(u"1x", 1); }),
            "'x' is not a valid integer value");
  EXPECT_EQ(session_.State().GameStage, 3);
  EXPECT_EQ(LogBytes().size(), logBefore.size() * 2);  // the count lines came first
  session_.MainPress(u"", 1);                          // the next press reads a fresh request
  EXPECT_EQ(session_.State().GameStage, 1);
}

TEST_F(BattleSessionTest, ConversionSpendsAThreeOrIsRefused) {
  PlayToManFirst();
  struct Case {
    TDices before;
    std::u16string text;
    TDices after;  // unchanged when refused
    bool refused;
  };
  const TDices held = {6, 1, 0, 2, 1, 1, 1};
  const Case cases[] = {
      {held, u"45", {6, 1, 0, 1, 0, 2, 1}, false},  // a four becomes a five
      {held, u"34", {6, 1, 0, 0, 2, 1, 1}, false},  // converting a three spends two
      {held, u"24", {6, 1, 0, 1, 1, 1, 1}, false},  // no two: the three is spent anyway
      {{6, 1, 0, 0, 3, 1, 1}, u"45", {6, 1, 0, 0, 3, 1, 1}, false},  // no three: nothing
      {held, u"4", held, true},                                      // too short
      {held, u"", held, true},
      {held, u"47", held, true},  // faces outside 1..6
      {held, u"04", held, true},
      {held, u"4x", held, true},  // not a digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    session_.State().RazborMan = c.before;
    const std::u16string shown = session_.View().PlayerCombo;
    if (c.refused) {
      EXPECT_THROW(session_.ConversionPress(c.text), StoryError);
      EXPECT_EQ(session_.View().PlayerCombo, shown);
    } else {
      session_.ConversionPress(c.text);
    }
    EXPECT_EQ(session_.State().RazborMan, c.after);
  }
  session_.State().RazborMan = held;
  session_.ConversionPress(u"45");
  EXPECT_EQ(session_.View().PlayerCombo, u"13556");
}

TEST_F(BattleSessionTest, ConversionOutsideTheFinalPhaseDoesNothing) {
  session_.Begin(u"");
  session_.MainPress(u"", 1);
  const TDices before = session_.State().RazborMan;
  session_.ConversionPress(u"12");
  EXPECT_EQ(session_.State().RazborMan, before);
}

TEST_F(BattleSessionTest, ClosingMidBattleLosesAndTheNextBattleStartsAfresh) {
  PlayToManFirst();
  model_.ScoreMan = 4;
  session_.Close();
  EXPECT_FALSE(session_.Win());
  EXPECT_EQ(session_.State().GameStage, 0);
  EXPECT_EQ(model_.ScoreMan, 0);
  ExpectView({0, u"", u"", u"0", u"0", u"Начать бой", false, {}});
  EXPECT_EQ(session_.View().LabeledEdit1, u"");

  session_.Begin(u"2234");
  session_.MainPress(u"", 1);  // a first throw, not the old battle's final combination
  EXPECT_EQ(session_.State().GameStage, 3);
  EXPECT_TRUE(session_.View().Memo1.empty());
  EXPECT_EQ(session_.View().BotCombo, u"(22)24");
}

TEST_F(BattleSessionTest, PressesDoNotNestWhileTheBotSearches) {
  std::vector<bool> switches;
  int pumps = 0;
  session_.SetDecimalSeparator(u',');
  session_.SetCallbacks({[&] {
                           ++pumps;
                           const TDices man = session_.State().RazborMan;
                           session_.MainPress(u"", 1);
                           session_.ConversionPress(u"34");
                           EXPECT_EQ(session_.State().RazborMan, man);
                           EXPECT_TRUE(session_.Busy());
                           session_.TimerTick();
                           if (pumps == 1) session_.Close();  // waits for the press to end
                         },
                         [&](bool on) { switches.push_back(on); }});
  session_.Begin(u"");
  session_.MainPress(u"", 1);
  session_.MainPress(u"", 1);  // the man moves first: this press runs the bot's search
  EXPECT_GT(pumps, 1);
  EXPECT_EQ(switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(session_.State().Timer, 0.5 * pumps);
  EXPECT_EQ(session_.View().Label2, FormatTimer(0.5 * pumps, u','));
  // The close came during the search and counted once the press was over.
  EXPECT_FALSE(session_.Busy());
  EXPECT_EQ(session_.State().GameStage, 0);
  EXPECT_FALSE(session_.Win());
  session_.TimerTick();  // the clock is off: the label keeps its value
  EXPECT_EQ(session_.State().Timer, 0.5 * pumps);
}

// The log is a record, not the battle: with Log.txt a folder (a folder where nothing can be
// created fails alike, for root too) or on a full disk, the seed-52 battle plays press by
// press exactly as with a working log, and the failure is told once per battle.
TEST(BattleSessionLog, FailingLogIsToldOncePerBattleAndTheBattleGoesOn) {
  struct Case {
    const char* name;
    bool folder;  // Log.txt is a folder; else the log is /dev/full
    std::string detail;
  };
  const Case cases[] = {{"cannot be created", true, "File access denied"},
                        {"disk full", false, "Disk full"}};
  for (const Case& c : cases) {
    if (!c.folder && !std::filesystem::exists("/dev/full")) continue;
    TempDir dir;
    const std::string path = c.folder ? dir.File("Log.txt") : std::string("/dev/full");
    if (c.folder) std::filesystem::create_directory(path);
    TempDir goodDir;
    StoryModel goodModel, model;
    RandomSource goodRandom(52), random(52);
    BattleSession good(goodModel, goodRandom, goodDir.File("Log.txt"));
    BattleSession failing(model, random, path);
    good.OpenLog();
    EXPECT_NO_THROW(failing.OpenLog()) << c.name;  // told at the battle, not at start

    std::vector<std::string> told;
    for (int battle = 0; battle < 2; ++battle) {
      good.Begin(u"");
      failing.Begin(u"");
      int presses = 0;
      do {
        ASSERT_LT(++presses, 100) << c.name;
        good.MainPress(u"", 1);
        EXPECT_NO_THROW(failing.MainPress(u"", 1)) << c.name;
        try {
          failing.RaiseLogFailure();
        } catch (const StoryError& e) {
          told.push_back(e.what());
        }
        EXPECT_EQ(failing.View().Memo1, good.View().Memo1) << c.name;
        EXPECT_EQ(failing.State().GameStage, good.State().GameStage) << c.name;
      } while (!good.View().MustClose);
      EXPECT_TRUE(failing.View().MustClose) << c.name;
      EXPECT_EQ(failing.Win(), good.Win()) << c.name;
      EXPECT_EQ(told.size(), static_cast<size_t>(battle + 1)) << c.name;
    }
    EXPECT_EQ(told.front(), "Не удалось записать журнал битвы в файл «" + path + "»: " + c.detail +
                                ". Бой продолжается без журнала.")
        << c.name;
  }
}

}  // namespace
