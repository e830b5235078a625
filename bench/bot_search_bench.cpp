// SPDX-License-Identifier: MIT
// The bot's reroll decision on the costliest hand we know: the bot moves first holding one
// each of the faces 1 to 6 plus six bonus dice, the man 2 3 3 3 3 3 plus six bonus dice
// (both kept six fives the turn before). Every one of the bot's 64 requests is valued exactly
// over all rerolled outcomes.
#include <benchmark/benchmark.h>

#include "battle/bot_search.h"
#include "core/random_source.h"
#include "literal_search.h"

namespace {

BattleState CostliestHand() {
  BattleState st;
  st.BotHod = true;
  st.RazborBot = {12, 1, 1, 1, 1, 1, 7, 6, 0, 0, 0, 0, 0};
  st.RazborMan = {12, 0, 1, 5, 0, 0, 6, 6, 0, 0, 0, 0, 0};
  return st;
}

void BM_FastSearch(benchmark::State& state) {
  for (auto _ : state) {
    // Each decision from nothing remembered: the window's first request of a battle.
    state.PauseTiming();
    ForgetBotSearches();
    state.ResumeTiming();
    BattleState st = CostliestHand();
    RandomSource random(1);
    const RerollChoice choice = FindBotReroll(st, random, {});
    benchmark::DoNotOptimize(choice);
  }
}

void BM_LiteralSearch(benchmark::State& state) {
  for (auto _ : state) {
    BattleState st = CostliestHand();
    RandomSource random(1);
    const RerollChoice choice = literal::FindBotReroll(st, random);
    benchmark::DoNotOptimize(choice);
    BattleState again = CostliestHand();
    RandomSource fastRandom(1);
    const RerollChoice fast = FindBotReroll(again, fastRandom, {});
    if (fast.IMax != choice.IMax || fast.ScoreMax != choice.ScoreMax) {
      state.SkipWithError("the fast search decided differently");
    }
  }
}

// The man moved first and rerolls six dice: every request of the bot is sampled 10000 times.
BattleState SampledHand() {
  BattleState st = CostliestHand();
  st.BotHod = false;
  st.RazborMan = {12, 1, 1, 1, 1, 1, 7, 6, 0, 0, 0, 0, 0};
  st.ManSecondThrow = {6, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  return st;
}

void BM_FastSearchSampled(benchmark::State& state) {
  for (auto _ : state) {
    // Each decision from nothing remembered: the window's first request of a battle.
    state.PauseTiming();
    ForgetBotSearches();
    state.ResumeTiming();
    BattleState st = SampledHand();
    RandomSource random(1);
    const RerollChoice choice = FindBotReroll(st, random, {});
    benchmark::DoNotOptimize(choice);
  }
}

// The plain sampler with the same seed: one minimax per sample, about half a minute.
void BM_LiteralSearchSampled(benchmark::State& state) {
  for (auto _ : state) {
    BattleState st = SampledHand();
    RandomSource random(1);
    const RerollChoice choice = literal::FindBotReroll(st, random);
    benchmark::DoNotOptimize(choice);
    BattleState again = SampledHand();
    RandomSource fastRandom(1);
    const RerollChoice fast = FindBotReroll(again, fastRandom, {});
    if (fast.IMax != choice.IMax || fast.ScoreMax != choice.ScoreMax ||
        fastRandom.Random(1000000) != random.Random(1000000)) {
      state.SkipWithError("the fast sampled search decided differently");
    }
  }
}

}  // namespace

BENCHMARK(BM_FastSearch)->Unit(benchmark::kMillisecond)->Repetitions(15);
BENCHMARK(BM_FastSearchSampled)->Unit(benchmark::kMillisecond)->Repetitions(15);
BENCHMARK(BM_LiteralSearch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LiteralSearchSampled)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

BENCHMARK_MAIN();
