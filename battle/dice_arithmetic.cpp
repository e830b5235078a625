// SPDX-License-Identifier: MIT
#include "battle/dice_arithmetic.h"

#include <algorithm>

#include "core/story_error.h"

namespace {

// Rejects a count above kMaxDice with a StoryError, so loops over slots 1..n stay inside the 13
// slots; a count of zero or below passes and those loops run no times.
int CheckedDiceCount(int n) {
  if (n > kMaxDice) {
    throw StoryError("Неверное число кубиков: " + std::to_string(n));
  }
  return n;
}

}  // namespace

// Slot 0 keeps the dice count, and each face adds one to its own slot; a bonus face also adds to
// slot 6, so faces {2, 7} give slot 2 = 1, slot 6 = 1, slot 7 = 1.
void Razbor(TDices& Result, const TDices& Dices) {
  const int n = CheckedDiceCount(Dices[0]);
  TDices counts{};
  counts[0] = Dices[0];
  for (int i = 1; i <= n; ++i) {
    const int face = Dices[i];
    if (face < 0 || face > 12) {
      throw StoryError("Неверное значение кубика: " + std::to_string(face));
    }
    if (face > 6) ++counts[6];
    ++counts[face];
  }
  Result = counts;
}

void Sortirovka(TDices& Dices) {
  const int n = CheckedDiceCount(Dices[0]);
  for (uint8_t i = 1; i <= n; ++i) {
    uint8_t min = i;
    for (uint8_t j = i + 1; j <= n; ++j) {
      if (Dices[j] < Dices[min]) min = j;
    }
    if (min > i) {
      const auto temp = static_cast<uint8_t>(Dices[i]);
      Dices[i] = Dices[min];
      Dices[min] = temp;
    }
  }
}

void GetElemSum(TDices& Result, const TDices& RazbDices) {
  // Power is fours squared times sixes, taken in 64 bits before ToSlot keeps it modulo 2^16: 3
  // fours and 2 sixes give 18. Ones and fives count together, and a negative total marks the sum
  // infeasible.
  const int64_t square = int64_t{RazbDices[4]} * RazbDices[4];
  const int16_t ones = ToSlot(RazbDices[1] + RazbDices[5]);
  const int16_t defence = RazbDices[2];
  const int16_t attack = RazbDices[3];
  Result[0] = -1;
  Result[1] = ones;
  Result[2] = defence;
  Result[3] = attack;
  Result[4] = ToSlot(square * RazbDices[6]);
  Result[5] = ones < 0 ? kInfeasible : 0;
}

void GetFullSum(TDices& S1, const TDices& S2) {
  // The advantage is the difference of ones plus twice the power of each side whose defence meets
  // the other's attack: ones 3 against 1, with S1 scoring power 4 and S2 not scoring, gives 2 + 8
  // = 10.
  int v = S1[1] - S2[1];
  if (S1[2] >= S2[3]) v += 2 * S1[4];
  if (S2[2] >= S1[3]) v -= 2 * S2[4];
  S1[5] = ToSlot(v);
}

void TreeTo46Convert(TDices& PromDices, const TDices& RazbDices, const TDices& PrTree) {
  const int a = PrTree[2];
  const int r4 = RazbDices[4];
  const int r6 = RazbDices[6];
  if (a == 0) {
    PromDices[4] = ToSlot(r4);
    PromDices[6] = ToSlot(r6);
  } else if (a > 0) {
    if (r6 == 0) {  // the first gain becomes a six
      PromDices[6] = 1;
      PromDices[4] = ToSlot(r4 + a - 1);
    } else {
      PromDices[4] = ToSlot(r4 + a);
      PromDices[6] = ToSlot(r6);
    }
  } else {
    // A loss comes from the sixes alone while one six would remain, else sixes drop to one and
    // fours give the rest: fours 3, sixes 2, change -2 leaves fours 2, sixes 1.
    const int total = r4 + r6 + a;
    if (total == 0) {
      PromDices[4] = 0;
      PromDices[6] = 0;
    } else if (total < 0) {
      PromDices[5] = kInfeasible;
    } else if (r6 + a >= 1) {
      PromDices[4] = ToSlot(r4);
      PromDices[6] = ToSlot(r6 + a);
    } else {  // one six stays when there is one
      const int max6 = std::max(r6 - 1, 0);
      PromDices[4] = ToSlot(r4 + max6 + a);
      PromDices[6] = ToSlot(r6 - max6);
    }
  }
}

void GetSum(TDices& Result, const TDices& RazbDices, const TDices& PrTree, bool Mutification) {
  // p starts zeroed, so its slot 5 equals kInfeasible only when the plan took more fours and sixes
  // than exist.
  TDices p{};
  TreeTo46Convert(p, RazbDices, PrTree);
  if (p[5] == kInfeasible) {
    Result[5] = kInfeasible;
    return;
  }
  p[1] = ToSlot(RazbDices[1] + PrTree[0]);
  p[2] = PrTree[4];  // the change in twos is already inside defence + attack
  p[3] = PrTree[5];
  p[5] = RazbDices[5];
  if (Mutification) {
    Result[0] = RazbDices[0];
    for (int k = 1; k <= 6; ++k) Result[k] = p[k];
    if (Result[1] < 0) {  // fives stand in for missing ones
      // Example: ones -2 with fives 3 become ones 0 with fives 1.
      Result[5] = ToSlot(Result[5] + Result[1]);
      Result[1] = 0;
    }
  } else {
    GetElemSum(Result, p);
  }
}

void GetTree(TDices& Result, const TDices& PrimDices, const TDices& SecondDices, bool OneStage,
             bool GetScore) {
  // Copies, so that a caller may pass its own result array as an argument.
  const TDices prim = PrimDices;
  const TDices second = SecondDices;
  const bool bestReply = second[0] < 0;  // an elementary sum marks slot 0 with -1

  TDices out = Result;
  TDices minSum{};
  TDices prTreeOS = kZeroPlan;
  bool recorded = false;
  // A best reply starts from kInfeasible and keeps only a strictly larger advantage; minimax
  // starts from kMinimaxBound and keeps only a strictly smaller reply, so among equals the first
  // plan of ForEachConversionPlan wins.
  if (bestReply) {
    std::fill(out.begin(), out.begin() + 7, kInfeasible);
  } else {
    std::fill(minSum.begin(), minSum.begin() + 7, kMinimaxBound);
  }

  TDices prSum{};
  ForEachConversionPlan(prim, [&](TDices& prTree, int max2) {
    for (int i6 = 0; i6 <= max2; ++i6) {
      prTree[4] = ToSlot(i6);
      prTree[5] = ToSlot(max2 - i6);
      GetSum(prSum, prim, prTree, false);
      if (prSum[5] < 0) continue;
      if (bestReply) {
        GetFullSum(prSum, second);
        if (prSum[5] > out[5]) {
          std::copy_n(prSum.begin(), 6, out.begin());
          if (OneStage) std::copy_n(prTree.begin(), 6, prTreeOS.begin());
        }
      } else {
        // prSum now has slot 0 = -1, so this inner call is the other side's best reply to this
        // plan, and its slot 5 is that reply's advantage.
        GetTree(prSum, second, prSum, false, false);
        if (prSum[5] < minSum[5]) {
          std::copy_n(prSum.begin(), 6, minSum.begin());
          std::copy_n(prTree.begin(), 6, out.begin());
          recorded = true;
        }
      }
    }
  });
  // The flags then overwrite the result in this order, so GetScore's copy of minSum is what
  // remains when it is set.
  if (!bestReply && !recorded) std::copy_n(kZeroPlan.begin(), 6, out.begin());
  if (OneStage) std::copy_n(prTreeOS.begin(), 6, out.begin());
  if (GetScore) std::copy_n(minSum.begin(), 6, out.begin());
  Result = out;
}

void GetScore(const TDices& S1, const TDices& S2, int32_t& ScoreMan, int32_t& ScoreBot) {
  // Scores add as 32-bit values that wrap, never as an overflow.
  if (S1[2] >= S2[3]) ScoreMan = WrapAdd(ScoreMan, S1[4]);
  if (S2[2] >= S1[3]) ScoreBot = WrapAdd(ScoreBot, S2[4]);
}

void MakeSum(TDices& Result, TDices& RazborMan, int32_t Attack) {
  const int v = std::clamp(Attack, 0, kMaxDice);  // the spin edit's range
  TDices p = RazborMan;
  // Attack beyond the twos goes nowhere: twos 3 with Attack 5 give attack 3, defence 0.
  p[3] = ToSlot(std::min<int>(RazborMan[2], v));
  p[2] = ToSlot(std::max(RazborMan[2] - v, 0));
  RazborMan[2] = p[2];
  RazborMan[3] = p[3];
  GetElemSum(Result, p);
}
