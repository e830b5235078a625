// SPDX-License-Identifier: MIT
#include "script/presentation/page_rules.h"

#include <algorithm>
#include <limits>

#include "core/int_math.h"

void ApplyBattleScore(int16_t BattleScore, int32_t& ScoreMan, int32_t& ScoreBot) {
  if (BattleScore >= 7) return;
  // Only one side gets a head start: 3 gives ScoreMan 3 and ScoreBot 0, -2 gives 0 and 2, and 0
  // gives both 0.
  if (BattleScore >= 1) {
    ScoreMan = BattleScore;
    ScoreBot = 0;
  } else {
    ScoreMan = 0;
    ScoreBot = -BattleScore;  // int16 widened first, so -(-32768) fits
  }
}

int32_t CentredLabelLeft(int32_t Left, int32_t SmallFont, int64_t Characters) {
  // For example, SmallFont 20 and 5 characters give 20 x 0.35 x 5 = 35, so the label starts 35
  // left of Left.
  const int64_t half = RoundHalfEven(static_cast<long double>(SmallFont) * 0.35L *
                                     static_cast<long double>(Characters));
  const int64_t left = int64_t{Left} - half;
  // Subtracting two int32 values can leave the int32 range, so the result is clamped.
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t LabelCellHeight(int32_t FontSize) {
  // For example, FontSize 12 gives 15.6, which rounds to 16.
  return RoundHalfEven(static_cast<long double>(FontSize) * 1.3L);
}
