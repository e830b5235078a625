/*
 * Settles a battle block: AutoWinMode wins at once, otherwise the host's battle window decides,
 * and the result, kept in cx.Map.Win, follows choice 0 on a win, 1 on a loss.
 */
#include "script/battle_hand_over.h"

#include <string>

#include "script/story_steps.h"

void BattleHandOver(InterpreterContext& cx, bool& windowShown) {
  bool& Win = cx.Map.Win;
  if (cx.AutoWinMode) {
    Win = true;
  } else {
    Win = false;
    const std::u16string BotString = cx.Model.Current().Title;
    windowShown = true;
    Win = cx.Host.ShowBattle(BotString);
  }
  FollowChoice(cx.Model, Win ? 0 : 1);
}
