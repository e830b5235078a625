#include "author/random_battle.h"

#include <algorithm>

#include "core/random_source.h"
#include "core/story_error.h"

namespace {

// A battle is decided after a few dozen turns at most; a longer one means a fault.
constexpr int kMaxPresses = 10000;

// Some of the dice the reader holds, each face a random number of times; the bonus sixes
// stay.
std::u16string RandomRequest(const BattleState& st, RandomSource& man) {
  std::u16string request;
  for (int face = 1; face <= 6; ++face) {
    int held = st.RazborMan[static_cast<size_t>(face)];
    if (face == 6) held -= st.RazborMan[7];
    held = std::max(held, 0);
    const int count = man.Random(held + 1);
    request.append(static_cast<size_t>(count), static_cast<char16_t>(u'0' + face));
  }
  return request;
}

}  // namespace

bool PlayRandomBattle(BattleSession& battle, const std::u16string& botString, RandomSource& man) {
  battle.Begin(botString);
  for (int press = 0; press < kMaxPresses; ++press) {
    const BattleState& st = battle.State();
    std::u16string request;
    int32_t attack = 0;
    if (st.GameStage == 3) request = RandomRequest(st, man);
    if (st.GameStage == 1 || st.GameStage == 2)
      attack = man.Random(std::max<int>(st.RazborMan[2], 0) + 1);
    battle.MainPress(request, attack);
    if (battle.View().MustClose) return battle.Win();
  }
  battle.Close();
  throw StoryError("Битва не закончилась за " + std::to_string(kMaxPresses) + " нажатий");
}
