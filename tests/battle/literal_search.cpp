#include "literal_search.h"

#include <array>

#include "battle/dice_arithmetic.h"
#include "core/random_source.h"

namespace literal {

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
