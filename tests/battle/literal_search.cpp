// SPDX-License-Identifier: MIT
#include "literal_search.h"

#include <array>

#include "core/random_source.h"

namespace literal {

namespace {

// A slot holds 16 bits; wider sums wrap into it.
int16_t Slot(int64_t v) {
  // Keeps the low 16 bits and reads them as signed; for example, 40000 becomes -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

}  // namespace

// Slot 1 adds the counts at 1 and 5, slots 2 and 3 are copied, and slot 4 is the count at 4
// squared times the count at 6. Slot 5 flags a wrapped slot 1 with -100. Slot 0 = -1 makes GetTree
// treat the result as a fixed sum.
void GetElemSum(TDices& Result, const TDices& RazbDices) {
  Result[0] = -1;
  Result[1] = Slot(RazbDices[1] + RazbDices[5]);
  Result[2] = RazbDices[2];
  Result[3] = RazbDices[3];
  const int64_t square = int64_t{RazbDices[4]} * int64_t{RazbDices[4]};
  Result[4] = Slot(square * RazbDices[6]);
  if (Result[1] < 0) {
    Result[5] = -100;
  } else {
    Result[5] = 0;
  }
}

// Puts S1's advantage over S2 in S1[5]: the slot 1 difference, plus twice S1[4] when S1[2] reaches
// S2[3], minus twice S2[4] when S2[2] reaches S1[3]. For example, 3 - 1 + 8 - 4 = 6.
void GetFullSum(TDices& S1, const TDices& S2) {
  int64_t v = S1[1] - S2[1];
  if (S1[2] >= S2[3]) v = v + 2 * S1[4];
  if (S2[2] >= S1[3]) v = v - 2 * S2[4];
  S1[5] = Slot(v);
}

// Applies the plan's change in slot 2 to the counts at 4 and 6. Only the infeasible case writes
// PromDices[5], so the caller must preset it.
void TreeTo46Convert(TDices& PromDices, const TDices& RazbDices, const TDices& PrTree) {
  const int a = PrTree[2];
  if (a == 0) {
    PromDices[4] = RazbDices[4];
    PromDices[6] = RazbDices[6];
  }
  // A gain with no six turns one added die into a six: 3 and 0 with +2 give 4 and 1.
  if (a > 0) {
    if (RazbDices[6] == 0) {
      PromDices[6] = 1;
      PromDices[4] = Slot(RazbDices[4] + a - 1);
    } else {
      PromDices[4] = Slot(RazbDices[4] + a);
      PromDices[6] = RazbDices[6];
    }
  }
  if (a < 0) {
    const int total = RazbDices[4] + RazbDices[6] + a;
    if (total == 0) {
      PromDices[4] = 0;
      PromDices[6] = 0;
    }
    // Removing more than is held gives -100, marking the plan infeasible; slots 4 and 6 are left
    // untouched.
    if (total < 0) PromDices[5] = -100;
    if (total > 0 && RazbDices[6] + a >= 1) {
      PromDices[4] = RazbDices[4];
      PromDices[6] = Slot(RazbDices[6] + a);
    }
    // Taking from sixes would empty them, so one six stays and the rest comes from the fours: 3
    // and 2 with -2 give 2 and 1.
    if (total > 0 && RazbDices[6] + a <= 0) {
      int Max6 = RazbDices[6] - 1;
      if (Max6 < 0) Max6 = 0;
      PromDices[4] = Slot(RazbDices[4] + Max6 + a);
      PromDices[6] = Slot(RazbDices[6] - Max6);
    }
  }
}

// An infeasible plan only sets Result[5] to -100. In mutification mode a negative slot 1 is moved
// into slot 5, so -2 and 3 become 0 and 1.
void GetSum(TDices& Result, const TDices& RazbDices, const TDices& PrTree, bool Mutification) {
  TDices P{};
  P[5] = 0;
  TreeTo46Convert(P, RazbDices, PrTree);
  if (P[5] == -100) {
    Result[5] = -100;
    return;
  }
  P[1] = Slot(RazbDices[1] + PrTree[0]);
  P[2] = PrTree[4];
  P[3] = PrTree[5];
  P[5] = RazbDices[5];
  if (Mutification) {
    Result[0] = RazbDices[0];
    for (int k = 1; k <= 6; ++k) Result[k] = P[k];
    if (Result[1] < 0) {
      Result[5] = Slot(Result[5] + Result[1]);
      Result[1] = 0;
    }
  } else {
    GetElemSum(Result, P);
  }
}

// Without Second[0] = -1, each plan of Prim meets Second's best reply, and the first plan with the
// lowest reply score goes to slots 0 to 5. With it, Second is a fixed sum and the best-scoring sum
// goes there, or -100 fills slots 0 to 6 when no sum is feasible.
void GetTree(TDices& Result, const TDices& PrimDices, const TDices& SecondDices, bool OneStage,
             bool GetScore) {
  TDices out = Result;  // the arguments may be the caller's result array
  const TDices Prim = PrimDices;
  const TDices Second = SecondDices;
  TDices PrTree{};
  TDices PrSum{};
  TDices MinSum{};
  TDices PrTreeOS = {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool recorded = false;
  // For example, Prim[0] 6 and Prim[3] 3 give Min3 1 and Max3 3.
  const int Min3 = Prim[3] / 2;
  int Max3 = Prim[0] / 2;
  if (Prim[3] < Max3) Max3 = Prim[3];
  const bool bestReply = Second[0] == -1;
  if (bestReply) {
    for (int k = 0; k <= 6; ++k) out[k] = -100;
  } else {
    for (int k = 0; k <= 6; ++k) MinSum[k] = 120;
  }
  PrTree[3] = 9;
  for (int i2 = 0; i2 <= 1; ++i2) {
    const int Znak = i2 == 0 ? 1 : -1;
    for (int i3 = 0; i3 <= 2; ++i3) {
      int Cnt[2];
      Cnt[i2] = Max3;
      Cnt[1 - i2] = Max3 - Min3;
      // On the positive pass i4 runs from Min3 to Max3; on the negative pass it runs from 0 to
      // Max3 - Min3.
      for (int i4 = Min3 * (1 - i2); i4 <= Cnt[0]; ++i4) {
        int Maxi5;
        if (Znak == 1) {
          Maxi5 = 2 * i4 - Max3;
        } else {
          Maxi5 = (i4 + Max3) / 2;
        }
        if (Maxi5 < 0) Maxi5 = 0;
        PrTree[i3] = Slot(Znak * i4);
        for (int i5 = 0; i5 <= Maxi5; ++i5) {
          PrTree[(i3 + 1) % 3] = Slot(-Znak * i5);
          PrTree[(i3 + 2) % 3] = Slot(-Znak * (Maxi5 - i5));
          // A plan that takes more from slot 2 than Prim holds is skipped.
          const int Max2 = Prim[2] + PrTree[1];
          if (Max2 < 0) continue;
          for (int i6 = 0; i6 <= Max2; ++i6) {
            PrTree[4] = Slot(i6);
            PrTree[5] = Slot(Max2 - i6);
            GetSum(PrSum, Prim, PrTree, false);
            if (PrSum[5] < 0) continue;
            if (bestReply) {
              GetFullSum(PrSum, Second);
              if (PrSum[5] > out[5]) {
                for (int k = 0; k <= 5; ++k) out[k] = PrSum[k];
                if (OneStage) {
                  for (int k = 0; k <= 5; ++k) PrTreeOS[k] = PrTree[k];
                }
              }
            } else {
              TDices answer = PrSum;
              // GetElemSum set PrSum[0] to -1, so the reply search runs in best-reply mode.
              GetTree(answer, Second, PrSum, false, false);
              PrSum = answer;
              // The strict < keeps the first of the lowest scores; a reply with no feasible sum
              // scores -100.
              if (PrSum[5] < MinSum[5]) {
                for (int k = 0; k <= 5; ++k) MinSum[k] = PrSum[k];
                for (int k = 0; k <= 5; ++k) out[k] = PrTree[k];
                recorded = true;
              }
            }
          }
        }
      }
    }
  }
  if (!bestReply && !recorded) {
    for (int k = 0; k <= 5; ++k) out[k] = PrTreeOS[k];
  }
  if (OneStage) {
    for (int k = 0; k <= 5; ++k) out[k] = PrTreeOS[k];
  }
  // Score mode returns the lowest reply score instead of the plan, or 120 when nothing was
  // recorded.
  if (GetScore) {
    for (int k = 0; k <= 5; ++k) out[k] = MinSum[k];
  }
  Result = out;
}

// Up to Attack (clamped to 0..12) of the twos in slot 2 move to slot 3, and the split is written
// back into RazborMan; three twos with attack 1 give 2 and 1.
void MakeSum(TDices& Result, TDices& RazborMan, int32_t Attack) {
  TDices P{};
  for (int k = 0; k <= 6; ++k) P[k] = RazborMan[k];
  int v = Attack;
  if (v < 0) v = 0;
  if (v > 12) v = 12;
  P[3] = RazborMan[2] < v ? RazborMan[2] : Slot(v);
  P[2] = RazborMan[2] - v > 0 ? Slot(RazborMan[2] - v) : 0;
  RazborMan[2] = P[2];
  RazborMan[3] = P[3];
  GetElemSum(Result, P);
}

// Exact mean over every ordered outcome of the n and m rerolled dice, one minimax each. The score
// is the reply's when the man leads and negated when the bot leads, so higher always favours the
// bot.
double MakeFull(const BattleState& st, const TDices& RazborCorrect) {
  const TDices& RazborMan = st.RazborMan;
  const TDices& RazborBot = st.RazborBot;
  const TDices& ManSecondThrow = st.ManSecondThrow;
  const int n = ManSecondThrow[0];
  const int m = RazborCorrect[0];
  double Result = 0;
  int64_t Exits = 0;
  TDices RazrPrMan{};
  TDices RazrPrBot{};
  TDices Tree{};
  std::array<int, 16> J{};
  std::array<int, 16> I{};
  RazrPrMan[0] = RazborMan[0];
  RazrPrBot[0] = RazborBot[0];
  // J[n+1] is the odometer's overflow digit; with n = 0 the loop runs once.
  for (int k = 1; k <= n + 1; ++k) J[k] = 1;
  while (J[n + 1] <= 1) {
    for (int k = 1; k <= 7; ++k) RazrPrMan[k] = ToSlot(RazborMan[k] - ManSecondThrow[k]);
    for (int k = 1; k <= n; ++k) ++RazrPrMan[J[k]];
    for (int k = 1; k <= m + 1; ++k) I[k] = 1;
    while (I[m + 1] <= 1) {
      for (int k = 1; k <= 7; ++k) RazrPrBot[k] = ToSlot(RazborBot[k] - RazborCorrect[k]);
      for (int k = 1; k <= m; ++k) ++RazrPrBot[I[k]];
      if (!st.BotHod) {
        GetTree(Tree, RazrPrMan, RazrPrBot, false, true);
        Result += Tree[5];
      } else {
        GetTree(Tree, RazrPrBot, RazrPrMan, false, true);
        Result -= Tree[5];
      }
      ++Exits;
      ++I[1];
      for (int k = 1; k <= m; ++k) {
        if (I[k] > 6) {
          I[k] = 1;
          ++I[k + 1];
        }
      }
    }
    ++J[1];
    for (int k = 1; k <= n; ++k) {
      if (J[k] > 6) {
        J[k] = 1;
        ++J[k + 1];
      }
    }
  }
  return Result / Exits;
}

double MakeFast(const BattleState& st, const TDices& RazborCorrect, RandomSource& random) {
  double Result = 0;
  TDices RazrPrMan{};
  TDices RazrPrBot{};
  TDices Tree{};
  RazrPrMan[0] = st.RazborMan[0];
  RazrPrBot[0] = st.RazborBot[0];
  // Each of the 10000 samples draws the man's dice, then the bot's, and adds a ten-thousandth of
  // its score, so the same draws give the same bits.
  for (int sample = 0; sample < 10000; ++sample) {
    for (int j = 1; j <= 6; ++j) {
      RazrPrMan[j] = ToSlot(st.RazborMan[j] - st.ManSecondThrow[j]);
      RazrPrBot[j] = ToSlot(st.RazborBot[j] - RazborCorrect[j]);
    }
    for (int i = 0; i < st.ManSecondThrow[0]; ++i) ++RazrPrMan[random.Random(6) + 1];
    for (int i = 0; i < RazborCorrect[0]; ++i) ++RazrPrBot[random.Random(6) + 1];
    GetTree(Tree, RazrPrMan, RazrPrBot, false, true);
    Result = Result + Tree[5] * 0.0001;
  }
  return Result;
}

RerollChoice FindBotReroll(BattleState& st, RandomSource& random) {
  TDices I{};
  TDices IMax{};
  double ScoreMax = -1000.0;
  // When the bot leads, the man rerolls nothing; this changes the caller's state.
  if (st.BotHod) st.ManSecondThrow[0] = 0;
  while (st.RazborBot[6] - st.RazborBot[7] >= I[6]) {
    I[0] = ToSlot(I[1] + I[2] + I[3] + I[4] + I[5] + I[6]);
    double Score;
    if ((st.ManSecondThrow[0] == 0 && I[0] < 7) ||
        (st.ManSecondThrow[0] + I[0] < 6 && !st.BotHod)) {
      Score = MakeFull(st, I);
    } else {
      Score = MakeFast(st, I, random);
    }
    if (Score > ScoreMax) {
      ScoreMax = Score;
      for (int j = 0; j <= 6; ++j) IMax[j] = I[j];
    }
    ++I[1];
    for (int j = 1; j <= 5; ++j) {
      if (I[j] > st.RazborBot[j]) {
        I[j] = 0;
        ++I[j + 1];
      }
    }
  }
  RerollChoice out;
  out.IMax = IMax;
  out.ScoreMax = ScoreMax;
  return out;
}

// Does nothing once BotString is set. Otherwise it keeps the best request's remaining dice in
// RazborBotDr, with slot 0 set to minus the number rerolled, then draws the bot's new faces before
// the man's.
void SolveSecondThrow(BattleState& st, RandomSource& random) {
  if (!st.BotString.empty()) return;
  const RerollChoice choice = FindBotReroll(st, random);
  const TDices& IMax = choice.IMax;
  for (int j = 1; j <= 6; ++j) {
    st.RazborBot[j] = ToSlot(st.RazborBot[j] - IMax[j]);
    st.RazborBotDr[j] = st.RazborBot[j];
    st.RazborMan[j] = ToSlot(st.RazborMan[j] - st.ManSecondThrow[j]);
  }
  st.RazborBotDr[0] = ToSlot(-IMax[0]);
  for (int i = 0; i < IMax[0]; ++i) ++st.RazborBot[random.Random(6) + 1];
  for (int i = 0; i < st.ManSecondThrow[0]; ++i) ++st.RazborMan[random.Random(6) + 1];
}

}  // namespace literal
