// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "battle/dices.h"

// What the next press of the battle's main button does. A 32-bit integer, as the battle's
// other fields keep their widths.
enum TGameStage : int32_t {
  StageNoBattle = 0,       // no battle under way: the press starts one
  StageManFixesFirst = 1,  // final combination: the man fixes his first, the bot answers
  StageBotFixedFirst = 2,  // final combination: the bot has already fixed its combination
  StageReroll = 3,         // the press reads the man's reroll request
};

// The state of the battle. It outlives each showing of the battle window.
struct BattleState {
  // Hand-over with the block interpreter: the outcome, and the story enemy's combination
  // (digits 1..7; empty for the ordinary bot).
  bool Win = false;
  std::u16string BotString;

  TGameStage GameStage = StageNoBattle;
  double Timer = 0.0;  // seconds the bot has been searching, in half-second ticks

  TDices DiceMan{};  // dice lists
  TDices DiceBot{};
  TDices RazborMan{};  // count tables
  TDices RazborBot{};
  TDices RazborBotDr{};     // the bot's kept dice; slot 0 = minus the dice it rerolls
  TDices ManSecondThrow{};  // the man's reroll request
  TDices MainTree{};        // the bot's conversion plan
  TDices S1{};              // elementary sums: the man's and the bot's
  TDices S2{};
  bool BotHod = false;  // the bot moves first in this turn
};
