// SPDX-License-Identifier: MIT
#include "script/interpreter/battle_hand_over.h"

#include "script/interpreter/story_steps.h"

std::optional<InterpreterStep> BattleHandOver(InterpreterContext& cx) {
  if (cx.AutoWinMode) {
    cx.Map.Win = true;
    FollowChoice(cx.Model, 0);
    return std::nullopt;
  }
  // A battle left undecided (the window closed) is lost.
  cx.Map.Win = false;
  return InterpreterStep{InterpreterStep::Kind::Battle, cx.Model.Current().Title};
}

void BattleOver(InterpreterContext& cx, bool won) {
  cx.Map.Win = won;
  FollowChoice(cx.Model, won ? 0 : 1);
}
