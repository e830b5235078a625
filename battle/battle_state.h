#pragma once

#include <cstdint>
#include <string>

#include "battle/dices.h"

// The state of the battle. It outlives each showing of the battle window.
struct BattleState {
  // Hand-over with the block interpreter: the outcome, and the story enemy's combination
  // (digits 1..7; empty for the ordinary bot).
  bool Win = false;
  std::u16string BotString;

  // 0 no battle under way, 3 reroll phase, 1 the man fixes his combination first,
  // 2 the bot has already fixed its combination.
  int32_t GameStage = 0;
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
