// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "battle/battle_state.h"
#include "battle/bot_search.h"
#include "battle/dices.h"

class RandomSource;

// The bot's decision written plainly, loop for loop, as the rules describe it, with none of
// the engine's arithmetic: its own conversion planner, every ordered outcome of the rerolled
// dice, every sample, one minimax each. Slow; it is the reference the engine's planner and
// fast search must match bit for bit.
namespace literal {

void GetElemSum(TDices& Result, const TDices& RazbDices);
void GetFullSum(TDices& S1, const TDices& S2);
void TreeTo46Convert(TDices& PromDices, const TDices& RazbDices, const TDices& PrTree);
void GetSum(TDices& Result, const TDices& RazbDices, const TDices& PrTree, bool Mutification);
// Where no plan is recorded the plan is the zero plan (slot 3 = 9), as the engine chose.
void GetTree(TDices& Result, const TDices& PrimDices, const TDices& SecondDices, bool OneStage,
             bool GetScore);
void MakeSum(TDices& Result, TDices& RazborMan, int32_t Attack);

double MakeFull(const BattleState& st, const TDices& RazborCorrect);
double MakeFast(const BattleState& st, const TDices& RazborCorrect, RandomSource& random);
RerollChoice FindBotReroll(BattleState& st, RandomSource& random);
void SolveSecondThrow(BattleState& st, RandomSource& random);

}  // namespace literal
