// SPDX-License-Identifier: MIT
#include "author/random_battle.h"

#include <algorithm>

#include "battle/dices.h"
#include "core/random_source.h"
#include "core/story_error.h"

namespace {

// A battle is decided after a few dozen turns at most; a longer one means a fault.
constexpr int kMaxPresses = 10000;

// The most dice the man may reroll when he moves first. The bot then values each of its
// requests knowing his: exactly while both sides reroll at most five dice together (or he
// none), by 10000 samples otherwise, which would make a play-test take minutes.
int ExactLimit(const BattleState& st) {
  int botDice = std::max(st.RazborBot[6] - st.RazborBot[7], 0);
  for (int face = 1; face <= 5; ++face) botDice += std::max<int>(st.RazborBot[face], 0);
  return std::max(5 - botDice, 0);
}

// A random number of the dice the reader holds, picked at random; the bonus sixes stay.
std::u16string RandomRequest(const BattleState& st, RandomSource& man) {
  std::u16string dice;
  for (int face = 1; face <= 6; ++face) {
    int held = st.RazborMan[static_cast<size_t>(face)];
    if (face == 6) held -= st.RazborMan[7];
    held = std::clamp(held, 0, kMaxDice);
    dice.append(static_cast<size_t>(held), static_cast<char16_t>(u'0' + face));
  }
  int most = static_cast<int>(dice.size());
  if (!st.BotHod) most = std::min(most, ExactLimit(st));
  const int count = man.Random(most + 1);
  for (int i = 0; i < count; ++i) {
    const int j = i + man.Random(static_cast<int>(dice.size()) - i);
    std::swap(dice[static_cast<size_t>(i)], dice[static_cast<size_t>(j)]);
  }
  dice.resize(static_cast<size_t>(count));
  return dice;
}

}  // namespace

bool PlayRandomBattle(BattleSession& battle, const std::u16string& botString, RandomSource& man) {
  battle.Begin(botString);
  for (int press = 0; press < kMaxPresses; ++press) {
    const BattleState& st = battle.State();
    std::u16string request;
    int32_t attack = 0;
    if (st.GameStage == StageReroll) request = RandomRequest(st, man);
    if (st.GameStage == StageManFixesFirst || st.GameStage == StageBotFixedFirst)
      attack = man.Random(std::max<int>(st.RazborMan[2], 0) + 1);
    battle.MainPress(request, attack);
    if (battle.View().MustClose) return battle.Win();
  }
  battle.Close();
  throw StoryError("Битва не закончилась за " + std::to_string(kMaxPresses) + " нажатий");
}
