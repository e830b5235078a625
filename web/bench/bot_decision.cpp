// SPDX-License-Identifier: MIT
// The bot's reroll decision on bot_search_bench's two hands, timed in WebAssembly the way that
// bench times it natively (each decision from nothing remembered, seed 1, one thread, after
// warm-up runs): run under Node,
//   node build-web/bot_decision.js
// and print the median milliseconds of each hand as one JSON line, with the very first
// decision of each hand apart: the engine's baseline code, before the optimised code is in.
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

// One decision per call: a loop of them inside one call would stay in the code the call
// started with, as WebAssembly engines swap in optimised code only at a call.
[[gnu::noinline]] double DecisionMs(BattleState (*hand)(), int64_t& kept) {
  ForgetBotSearches();
  BattleState st = hand();
  RandomSource random(1);
  const auto start = std::chrono::steady_clock::now();
  const RerollChoice choice = FindBotReroll(st, random, {});
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kept += choice.IMax[1];
  return ms;
}

struct Timing {
  double first = 0;
  double median = 0;
};

Timing Time(BattleState (*hand)(), int warmUp, int runs) {
  int64_t kept = 0;
  Timing t;
  t.first = DecisionMs(hand, kept);
  for (int i = 1; i < warmUp; ++i) DecisionMs(hand, kept);
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(DecisionMs(hand, kept));
  std::sort(ms.begin(), ms.end());
  if (kept < 0) std::puts("");  // keeps the decision from being optimised away
  t.median = ms[ms.size() / 2];
  return t;
}

}  // namespace

int main() {
  // The native bench's repetitions run on for half a second each; as many here.
  const Timing costliest = Time(CostliestHand, 200, 15);
  const Timing sampled = Time(SampledHand, 5, 15);
  std::printf(
      "{\"costliest_ms\": %.3f, \"sampled_ms\": %.3f, \"first_costliest_ms\": %.3f, "
      "\"first_sampled_ms\": %.3f}\n",
      costliest.median, sampled.median, costliest.first, sampled.first);
  return 0;
}
