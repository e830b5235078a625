// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

#include "battle/dices.h"

// The dice arithmetic of the battle. Every operation that yields a TDices writes into the
// caller's array and leaves the slots it does not name untouched.

// The count table of a dice list: slot k = dice of face k, a bonus die (7) counting both in
// slot 6 and in slot 7. A dice list with more than 12 dice or a face outside 0..12 is a
// StoryError.
void Razbor(TDices& Result, const TDices& Dices);

// Sorts slots 1..n of a dice list ascending (bonus dice last).
void Sortirovka(TDices& Dices);

// The elementary sum (slots 0..5) of a count table in final-combination meaning.
void GetElemSum(TDices& Result, const TDices& RazbDices);

// Writes the advantage of S1 over S2 into S1 slot 5.
void GetFullSum(TDices& S1, const TDices& S2);

// Applies the plan's change of fours-and-sixes: slots 4 and 6 of PromDices, or -100 in its
// slot 5 when the plan takes more than there is.
void TreeTo46Convert(TDices& PromDices, const TDices& RazbDices, const TDices& PrTree);

// The elementary sum of RazbDices after plan PrTree, or with Mutification the converted count
// table itself (slots 0..6). Result may be RazbDices itself.
void GetSum(TDices& Result, const TDices& RazbDices, const TDices& PrTree, bool Mutification);

// The conversion plans of a count table in the order GetTree tries them: slots 0..2 (the
// threes' conversions) and 3 = 9 are set in PrTree, and Visit(PrTree, Twos) is called with
// the twos the plan leaves to split between defence (slot 4) and attack (slot 5). The order
// decides ties, so every search walks the plans through this one loop.
template <class Visit>
void ForEachConversionPlan(const TDices& prim, Visit&& visit) {
  const int min3 = prim[3] / 2;
  const int max3 = std::min(prim[0] / 2, static_cast<int>(prim[3]));
  TDices prTree{};
  prTree[3] = 9;
  for (int i2 = 0; i2 <= 1; ++i2) {
    const int znak = i2 == 0 ? 1 : -1;
    for (int i3 = 0; i3 <= 2; ++i3) {
      int cnt[2];
      cnt[i2] = max3;
      cnt[1 - i2] = max3 - min3;
      for (int i4 = min3 * (1 - i2); i4 <= cnt[0]; ++i4) {
        const int maxi5 = std::max(znak > 0 ? 2 * i4 - max3 : (i4 + max3) / 2, 0);
        prTree[i3] = ToSlot(znak * i4);
        for (int i5 = 0; i5 <= maxi5; ++i5) {
          prTree[(i3 + 1) % 3] = ToSlot(-znak * i5);
          prTree[(i3 + 2) % 3] = ToSlot(-znak * (maxi5 - i5));
          visit(prTree, prim[2] + prTree[1]);
        }
      }
    }
  }
}

// The conversion planner. SecondDices with slot 0 = -1 is the other side's elementary sum
// (best reply); otherwise it is the other side's count table (minimax). The three uses:
//  - best reply with OneStage: the plan that answers a known combination best;
//  - minimax without flags: the plan whose worst case is best;
//  - minimax with GetScore: the other side's best answer under this side's best plan (its
//    slot 5 is the other side's advantage).
// Where no plan is recorded the plan is kZeroPlan. Result may alias either argument.
void GetTree(TDices& Result, const TDices& PrimDices, const TDices& SecondDices, bool OneStage,
             bool GetScore);

// A side scores its power when its defence is at least the other's attack.
void GetScore(const TDices& S1, const TDices& S2, int32_t& ScoreMan, int32_t& ScoreBot);

// The man's elementary sum with Attack of his twos sent into attack (the attack spin edit);
// turns RazborMan into its final-combination meaning (slot 2 defence, slot 3 attack).
void MakeSum(TDices& Result, TDices& RazborMan, int32_t Attack);
