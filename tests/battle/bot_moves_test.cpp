// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "dice_builders.h"

#include <algorithm>
#include <string>

#include "battle/bot_moves.h"
#include "battle/bot_search.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "support/thrown.h"

namespace {

// Builds a sorted string of digit characters from a dice list, reading the count from slot 0, so
// that lists holding the same faces compare equal in any order: the faces 5, 2, 1 give "125".
std::u16string Faces(const TDices& list) {
  std::u16string s;
  for (int i = 1; i <= list[0]; ++i) s += static_cast<char16_t>(u'0' + list[i]);
  std::sort(s.begin(), s.end());
  return s;
}

// A story enemy draws its faces from its combination string. With six dice it gets exactly those
// faces. With fewer it gets a sub-multiset of them, never a face more often than the string holds
// it. Twenty rounds on one random source vary the draws.
TEST(Probros, StoryEnemyDrawsItsCombinationWithoutReplacement) {
  RandomSource random(9);
  for (int round = 0; round < 20; ++round) {
    BattleState st;
    st.BotString = u"122345";
    Probros(st, random, 6, 6);
    EXPECT_EQ(Faces(st.DiceBot), u"122345");
    EXPECT_EQ(st.DiceMan[0], 6);

    st.RazborMan[1] = 2;  // the man kept two ones
    // The fourth argument is the bot's dice count: each one the man kept takes a die from the bot,
    // so 6 - 2 = 4 dice are drawn.
    Probros(st, random, 6, 6 - st.RazborMan[1]);
    ASSERT_EQ(st.DiceBot[0], 4);
    const std::u16string drawn = Faces(st.DiceBot);
    // std::includes needs both ranges sorted; the literal already is, and Faces sorts the draw. So
    // "1224" passes, while "2223" fails because the string holds only two twos.
    EXPECT_TRUE(std::includes(std::u16string(u"122345").begin(), std::u16string(u"122345").end(),
                              drawn.begin(), drawn.end()))
        << std::string(drawn.begin(), drawn.end());
  }
}

// The man's kept five comes back as a bonus die of face 7, placed after his thrown dice. He throws
// 6 - 2 = 4 dice, because the bot kept two ones, so his list holds 5 dice with the 7 in slot 5.
TEST(Probros, KeptFivesBecomeBonusDice) {
  RandomSource random(1);
  BattleState st;
  st.RazborMan[5] = 1;
  st.RazborBot[1] = 2;
  Probros(st, random, 6 - st.RazborBot[1], 6);
  EXPECT_EQ(st.DiceMan[0], 5);
  EXPECT_EQ(st.DiceMan[5], 7);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(st.DiceMan[i] >= 1 && st.DiceMan[i] <= 6);
}

// Whatever was kept and whatever the story says, a list holds 0..12 dice.
TEST(Probros, DiceListsStayWithinTwelveDice) {
  struct Case {
    std::u16string story;
    int manOnesKept, manFives, botFives;
    int manCount, botCount;
  };
  const Case cases[] = {
      {u"", 9, 0, 0, 6, 0},                  // more ones kept than dice thrown
      {u"", 0, 11, 12, 12, 12},              // many fives: the list fills up to 12
      {u"12", 5, 0, 0, 6, 0},                // a story shorter than the ones kept
      {u"123456712345671", 0, 0, 3, 6, 12},  // a story longer than twelve
      {u"1234", 0, 0, 10, 6, 12},            // story dice first, then bonus dice that fit
  };
  // Every case uses the same seed, so only the story and the kept counts differ between cases. In
  // the second case the man's 6 thrown dice plus 11 bonus dice would be 17, and the list stops at
  // 12.
  for (const Case& c : cases) {
    RandomSource random(2);
    BattleState st;
    st.BotString = c.story;
    st.RazborMan[5] = static_cast<int16_t>(c.manFives);
    st.RazborBot[5] = static_cast<int16_t>(c.botFives);
    Probros(st, random, 6, 6 - c.manOnesKept);
    // Labels any failure with the case's story string.
    SCOPED_TRACE(std::string(c.story.begin(), c.story.end()));
    EXPECT_EQ(st.DiceMan[0], c.manCount);
    EXPECT_EQ(st.DiceBot[0], c.botCount);
  }
}

// Each bad combination is refused both by CheckBotString and by Probros. The bot's list count is
// preset to 2, so that a throw made before the refusal would show.
TEST(Probros, StoryCombinationMustBeDigitsOneToSeven) {
  for (const std::u16string bad : {u"12a", u"0123", u"128", u" 1", u"1-2"}) {
    EXPECT_THROW(CheckBotString(bad), StoryError);
    RandomSource random(3);
    BattleState st;
    st.BotString = bad;
    st.DiceBot[0] = 2;
    EXPECT_THROW(Probros(st, random, 6, 6), StoryError);
    EXPECT_EQ(st.DiceBot[0], 2);  // nothing thrown
  }
  EXPECT_NO_THROW(CheckBotString(u"1234567"));
  EXPECT_NO_THROW(CheckBotString(u""));
  // The refusal's message text is matched exactly, with the string quoted in it.
  EXPECT_EQ(ThrownMessage([] { CheckBotString(u"12a"); }),
            "Комбинация противника «12a» может состоять только из цифр от 1 до 7");
}

// The first face, from ones upward, where the two count tables differ decides who moves first: the
// side holding more of it moves first, and full ties go to the bot. In the last case ones and twos
// are equal, and the man's 3 threes beat the bot's 2.
TEST(GetFirstHod, LowestDifferingFaceDecides) {
  struct Case {
    TDices man, bot;
    bool botHod;
  };
  const Case cases[] = {
      {Counts({6, 2, 0, 0, 0, 0, 4}), Counts({6, 1, 0, 0, 0, 0, 5}), false},  // more ones
      {Counts({6, 1, 0, 0, 0, 0, 5}), Counts({6, 2, 0, 0, 0, 0, 4}), true},
      {Counts({6, 1, 1, 1, 1, 1, 1}), Counts({6, 1, 1, 1, 1, 1, 1}), true},  // equal
      {Counts({6, 0, 0, 3, 0, 0, 3}), Counts({6, 0, 0, 2, 4, 0, 0}), false},
  };
  for (const Case& c : cases) {
    BattleState st;
    st.RazborMan = c.man;
    st.RazborBot = c.bot;
    GetFirstHod(st);
    EXPECT_EQ(st.BotHod, c.botHod);
  }
}

// The request names faces by digit, and 0 adds nothing: "1056" asks for a one, a five and a six.
// Faces the man does not hold, repeats beyond his count and digits 2, 7 and 8 here make the call
// return false.
TEST(SecondThrowAnalisis, ValidRequestsAndRefusals) {
  struct Case {
    std::u16string text;
    bool valid;
    TDices request;  // slots 0..6 when valid
  };
  // The man holds 1 3 5 6 and a bonus six.
  const TDices man = Counts({5, 1, 0, 1, 0, 1, 2, 1});
  const Case cases[] = {
      {u"", true, Counts({0})},
      {u"0", true, Counts({0})},
      {u"1056", true, Counts({3, 1, 0, 0, 0, 1, 1})},
      {u"33", false, {}},  // only one three
      {u"66", false, {}},  // the second six is a bonus die
      {u"8", false, {}},   // names no face
      {u"7", false, {}},
      {u"2", false, {}},
      {std::u16string(65537, u'1'), false, {}},  // never wraps round to a small count
  };
  for (const Case& c : cases) {
    BattleState st;
    st.RazborMan = man;
    // Every slot is preset to 5, so a valid request shows that it overwrites slots 0..6 and does
    // not add to them.
    st.ManSecondThrow.fill(5);
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(SecondThrowAnalisis(st, c.text), c.valid);
    if (c.valid) {
      EXPECT_TRUE(std::equal(c.request.begin(), c.request.begin() + 7, st.ManSecondThrow.begin()));
    }
  }
  BattleState st;
  st.RazborMan = man;
  // A non-digit character throws instead of returning false.
  EXPECT_EQ(ThrownMessage([&] { SecondThrowAnalisis(st, u"1x"); }),
            "'x' is not a valid integer value");
}

// Rerolls two ones and a six from a table of 6 dice with one bonus die. The face counts still sum
// to 6 and the bonus die stays in slot 7. The untouched two and five keep their faces at least
// once.
TEST(ApplyReroll, RerolledDiceLandOnFacesAndTheCountStays) {
  RandomSource random(4);
  TDices table = Counts({6, 2, 1, 0, 0, 1, 2, 1});
  ApplyReroll(table, Counts({3, 2, 0, 0, 0, 0, 1}), random);
  EXPECT_EQ(table[0], 6);
  EXPECT_EQ(table[7], 1);
  int dice = 0;
  for (int k = 1; k <= 6; ++k) dice += table[k];
  EXPECT_EQ(dice, 6);
  EXPECT_GE(table[2], 1);
  EXPECT_GE(table[5], 1);
}

// A bot playing a story combination leaves both tables and its kept-dice table unchanged, even
// though the man asked to reroll a one and a two.
TEST(SolveSecondThrow, StoryEnemyNeverRerolls) {
  RandomSource random(5);
  BattleState st;
  st.BotString = u"1234";
  st.RazborBot = Counts({4, 1, 1, 1, 1});
  st.RazborMan = Counts({6, 1, 1, 1, 1, 1, 1});
  st.ManSecondThrow = Counts({2, 1, 1});
  const BattleState before = st;
  SolveSecondThrow(st, random, {});
  EXPECT_EQ(st.RazborBot, before.RazborBot);
  EXPECT_EQ(st.RazborMan, before.RazborMan);
  EXPECT_EQ(st.RazborBotDr, before.RazborBotDr);
}

TEST(SolveSecondThrow, KeptDiceAndStarsOfTheBotsReroll) {
  RandomSource random(6);
  BattleState st;
  st.RazborBot = Counts({6, 1, 2, 0, 1, 1, 1});
  // The bot rerolls a one and a two. Its kept table keeps the remaining faces, 0, 1, 0, 1, 1, 1
  // for faces 1..6, and holds -2 in slot 0 rather than a count.
  ApplyBothRerolls(st, Counts({2, 1, 1}), random);
  EXPECT_EQ(st.RazborBotDr[0], -2);
  EXPECT_EQ(st.RazborBotDr, (TDices{-2, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(SolveSecondThrow, EqualScoresKeepTheEarlierRequest) {
  // The man's power scores whatever the bot's single die shows: every request values -120,
  // and the first one, rerolling nothing, stays.
  RandomSource random(7);
  BattleState st;
  st.BotHod = true;
  st.RazborBot = Counts({1, 0, 0, 0, 0, 1, 0, 0});
  st.RazborMan = Counts({12, 0, 2, 0, 4, 0, 6, 6});
  // The callback is empty here. An all-zero IMax is the request that rerolls nothing.
  const RerollChoice choice = FindBotReroll(st, random, {});
  EXPECT_EQ(choice.ScoreMax, -120.0);
  EXPECT_EQ(choice.IMax, TDices{});
}

}  // namespace
