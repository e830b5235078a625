#pragma once

#include <cstdint>

#include "battle/battle_state.h"
#include "battle/bot_search.h"
#include "battle/dices.h"

class RandomSource;

// The bot's reroll decision written plainly, loop for loop, as the rules describe it: every
// ordered outcome of the rerolled dice, every sample, one minimax GetTree each. Slow; it is
// the reference the fast search in battle/bot_search.h must match bit for bit.
namespace literal {

double MakeFull(const BattleState& st, const TDices& RazborCorrect);
double MakeFast(const BattleState& st, const TDices& RazborCorrect, RandomSource& random);
RerollChoice FindBotReroll(BattleState& st, RandomSource& random);
void SolveSecondThrow(BattleState& st, RandomSource& random);

}  // namespace literal
