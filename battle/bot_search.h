// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "battle/battle_state.h"
#include "battle/dices.h"

class RandomSource;

// The bot's reroll decision. The evaluators give bit for bit the values of the plain loops
// (each outcome of the rerolled dice valued by a minimax GetTree), and draw the same random
// numbers in the same order, but much faster:
//  - a rerolled outcome is a multiset of faces weighted by its number of orderings, so the
//    sum of integer advantages stays the same exact integer;
//  - a minimax value depends only on the two count tables (where ones and fives count
//    alike), so it is remembered by the pair, and the sampler finds the pair from the faces
//    it drew without building the tables;
//  - a side's plans are boiled down to their distinct elementary sums, and a best reply to a
//    known sum is found from the few places where the split of the twos changes the outcome.

struct RerollChoice {
  TDices IMax{};              // the chosen reroll request
  double ScoreMax = -1000.0;  // its expected advantage for the bot
};

class BotSearch {
 public:
  BotSearch();
  ~BotSearch();
  BotSearch(const BotSearch&) = delete;
  BotSearch& operator=(const BotSearch&) = delete;

  // Slot 5 of GetTree(Planner, Replier, false, true): the replier's advantage when the planner
  // fixes its combination first and the replier answers it best.
  int16_t Minimax(const TDices& Planner, const TDices& Replier);

  // GetTree(MainTree, Planner, Replier, false, false): the planner's plan (slots 0..5) whose
  // best reply is lowest, the first of GetTree's order among equals; kZeroPlan when no reply
  // is below 120.
  void LeadPlan(TDices& MainTree, const TDices& Planner, const TDices& Replier);

  // The bot's expected advantage under the reroll request RazborCorrect: exact over all
  // outcomes, or sampled 10000 times.
  double MakeFull(const BattleState& st, const TDices& RazborCorrect);
  double MakeFast(const BattleState& st, const TDices& RazborCorrect, RandomSource& random);

  // What it remembers: its tables and minimax values, about that many bytes. Forget drops
  // them; values are the same either way, only slower.
  size_t MemoryUse() const;
  void Forget();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Every request of up to RazborBot[j] dice of faces 1..5 and of the sixes that are not bonus
// dice, face 1 counting fastest; ties keep the earlier request. Pump runs after each one.
// With BotHod the man has not chosen yet: ManSecondThrow[0] becomes 0.
// Each thread keeps one search (at most a few dozen megabytes): the values it found serve
// the next decisions, which come out as a fresh search's would.
RerollChoice FindBotReroll(BattleState& st, RandomSource& random,
                           const std::function<void()>& Pump);

// Applies the bot's chosen request and the man's ManSecondThrow, the bot's draws first, and
// records the bot's kept dice in RazborBotDr.
void ApplyBothRerolls(BattleState& st, const TDices& IMax, RandomSource& random);

// The whole decision: nothing for a story enemy, else FindBotReroll then ApplyBothRerolls.
void SolveSecondThrow(BattleState& st, RandomSource& random, const std::function<void()>& Pump);

// BotSearch::LeadPlan with this thread's search: the bot's final combination when it fixes
// its combination first.
void FindLeadPlan(TDices& MainTree, const TDices& Bot, const TDices& Man);

// Drops what this thread's searches remember.
void ForgetBotSearches();
