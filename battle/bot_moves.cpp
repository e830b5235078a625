// SPDX-License-Identifier: MIT
#include "battle/bot_moves.h"

#include <algorithm>

#include "battle/battle_log.h"
#include "battle/bot_search.h"
#include "battle/dice_arithmetic.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "core/text_rules.h"

void CheckBotString(std::u16string_view BotString) {
  // An empty string passes, which is the ordinary bot.
  const bool digits = std::all_of(BotString.begin(), BotString.end(),
                                  [](char16_t c) { return c >= u'1' && c <= u'7'; });
  if (!digits) {
    throw StoryError("Комбинация противника «" + U16ToUtf8(BotString) +
                     "» может состоять только из цифр от 1 до 7");
  }
}

void Probros(BattleState& st, RandomSource& random, int32_t NumberOfDiceMan,
             int32_t NumberOfDiceBot) {
  CheckBotString(st.BotString);
  std::u16string copyBotString;
  int64_t botThrown = NumberOfDiceBot;
  int64_t botLimit = kMaxDice;
  if (!st.BotString.empty()) {
    copyBotString = st.BotString;
    const auto fullStr = static_cast<int64_t>(copyBotString.size());
    // A story enemy's throw count is shifted by its combination's length less six and capped at
    // that length. With four digits and 6 asked, 4 dice are drawn.
    botThrown = botThrown - 6 + fullStr;
    botLimit = std::min<int64_t>(botLimit, fullStr);  // each die takes one character
  }
  const int manThrown = static_cast<int>(std::clamp<int64_t>(NumberOfDiceMan, 0, kMaxDice));
  const int botCount = static_cast<int>(std::clamp<int64_t>(botThrown, 0, botLimit));
  // The fives kept in the last turn become bonus dice, as many as the list can hold.
  const int manBonus = std::clamp<int>(st.RazborMan[5], 0, kMaxDice - manThrown);
  const int botBonus = std::clamp<int>(st.RazborBot[5], 0, kMaxDice - botCount);

  // Slot 0 holds the list's length: thrown dice plus bonus dice.
  st.DiceMan[0] = ToSlot(manThrown + manBonus);
  st.DiceBot[0] = ToSlot(botCount + botBonus);
  for (int i = 1; i <= manThrown; ++i) st.DiceMan[i] = ToSlot(random.Random(6) + 1);
  for (int i = 1; i <= botCount; ++i) {
    if (st.BotString.empty()) {
      st.DiceBot[i] = ToSlot(random.Random(6) + 1);
    } else {
      const auto pos = random.Random(static_cast<int32_t>(copyBotString.size()));
      st.DiceBot[i] = ToSlot(copyBotString[pos] - u'0');
      // The drawn digit is erased, so each character of the combination is drawn at most once per
      // throw.
      copyBotString.erase(static_cast<size_t>(pos), 1);
    }
  }
  // Bonus dice follow the thrown ones, as the value 7.
  for (int i = manThrown + 1; i <= manThrown + manBonus; ++i) st.DiceMan[i] = 7;
  for (int i = botCount + 1; i <= botCount + botBonus; ++i) st.DiceBot[i] = 7;
}

void GetFirstHod(BattleState& st) {
  // Faces are compared upward from 1. A man with two ones against the bot's one sets BotHod false,
  // and equal tables keep it true.
  st.BotHod = true;
  for (int face = 1; face <= 6; ++face) {
    if (st.RazborMan[face] != st.RazborBot[face]) {
      if (st.RazborMan[face] > st.RazborBot[face]) st.BotHod = false;
      break;
    }
  }
}

bool SecondThrowAnalisis(BattleState& st, std::u16string_view text) {
  bool valid = true;
  TDices& request = st.ManSecondThrow;
  // Slots 0..6 are reset. Slot 0 counts all requested dice, and slot d counts those of face d.
  std::fill(request.begin(), request.begin() + 7, int16_t{0});
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t d = StrToInt(text.substr(i, 1));
    if (d == 0) continue;
    // A face above 6 names no die; more than 12 dice no list holds (and would wrap the slots).
    if (d > 6 || request[0] >= kMaxDice) {
      // A bad digit marks the request invalid, but the scan goes on.
      valid = false;
      continue;
    }
    ++request[d];
    ++request[0];
  }
  // Slot 0 checks the total against the dice held, and each other slot checks its face.
  for (int i = 0; i <= 6; ++i) {
    if (request[i] > st.RazborMan[i]) valid = false;
  }
  if (request[6] > st.RazborMan[6] - st.RazborMan[7]) valid = false;  // bonus dice stay
  return valid;
}

void ApplyReroll(TDices& Table, const TDices& Request, RandomSource& random) {
  // Request[0] dice are then thrown, each a random face from 1 to 6. Rerolling "66" from a table
  // with two sixes leaves none, then adds two random faces.
  for (int k = 1; k <= 6; ++k) Table[k] = ToSlot(Table[k] - Request[k]);
  for (int i = 0; i < Request[0]; ++i) {
    const int face = random.Random(6) + 1;
    Table[face] = ToSlot(Table[face] + 1);
  }
}

namespace {

// Logs the plan and fixes the bot's combination by it.
void FixBotCombination(BattleState& st, BattleLog& log) {
  // The plan is logged with Sm -1, so its slots 0..5 are written.
  log.LabeledLog(st.MainTree, u"Дерево исходов:", -1);
  // S2 is taken from the unconverted table before the next call converts RazborBot in place. The
  // order matters, because that call overwrites the table this one reads.
  GetSum(st.S2, st.RazborBot, st.MainTree, false);
  GetSum(st.RazborBot, st.RazborBot, st.MainTree, true);
}

}  // namespace

void BotFinalReply(BattleState& st, BattleLog& log) {
  // A story enemy's dice stand as thrown: only its elementary sum is taken, and nothing is logged.
  if (!st.BotString.empty()) {
    GetElemSum(st.S2, st.RazborBot);
    return;
  }
  GetTree(st.MainTree, st.RazborBot, st.S1, true, false);
  FixBotCombination(st, log);
}

void BotFinalLead(BattleState& st, BattleLog& log) {
  if (!st.BotString.empty()) {
    GetElemSum(st.S2, st.RazborBot);
    return;
  }
  // The lead plan is sought against the man's count table, since his combination is not fixed yet.
  FindLeadPlan(st.MainTree, st.RazborBot, st.RazborMan);
  FixBotCombination(st, log);
}
