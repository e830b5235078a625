// SPDX-License-Identifier: MIT
// Seeded play-throughs of the demo: one thread, and every core as `--playtest` runs them.
#include <benchmark/benchmark.h>

#include "author/playtest.h"

namespace {

void BM_PlaytestDemo(benchmark::State& state) {
  PlaytestOptions options;
  options.Runs = static_cast<int>(state.range(0));
  options.Seed = 7;
  options.Threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    const PlaytestReport report = Playtest(DEMO_DIR, options);
    benchmark::DoNotOptimize(report.Hits.size());
  }
  state.SetItemsProcessed(state.iterations() * options.Runs);
}

}  // namespace

BENCHMARK(BM_PlaytestDemo)
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

BENCHMARK_MAIN();
