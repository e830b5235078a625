// SPDX-License-Identifier: MIT
// The bot's reroll decision on bot_search_bench's two hands, timed in WebAssembly the way that
// bench times it natively (each decision from nothing remembered, seed 1): run under Node,
//   node build-web/bot_decision.js
// and print the median milliseconds of each hand as one JSON line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "battle/bot_search.h"
#include "core/random_source.h"

namespace {

BattleState CostliestHand() {
  BattleState st;
  st.BotHod = true;
  st.RazborBot = {12, 1, 1, 1, 1, 1, 7, 6, 0, 0, 0, 0, 0};
  st.RazborMan = {12, 0, 1, 5, 0, 0, 6, 6, 0, 0, 0, 0, 0};
  return st;
}

BattleState SampledHand() {
  BattleState st = CostliestHand();
  st.BotHod = false;
  st.RazborMan = {12, 1, 1, 1, 1, 1, 7, 6, 0, 0, 0, 0, 0};
  st.ManSecondThrow = {6, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  return st;
}

double MedianMs(BattleState (*hand)(), int runs) {
  std::vector<double> ms;
  int64_t kept = 0;
  for (int i = 0; i < runs; ++i) {
    ForgetBotSearches();
    BattleState st = hand();
    RandomSource random(1);
    const auto start = std::chrono::steady_clock::now();
    const RerollChoice choice = FindBotReroll(st, random, {});
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    kept += choice.IMax[1];
  }
  std::sort(ms.begin(), ms.end());
  if (kept < 0) std::puts("");  // keeps the decision from being optimised away
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  const double costliest = MedianMs(CostliestHand, 15);
  const double sampled = MedianMs(SampledHand, 15);
  std::printf("{\"costliest_ms\": %.3f, \"sampled_ms\": %.3f}\n", costliest, sampled);
  return 0;
}
