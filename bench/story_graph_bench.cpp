// SPDX-License-Identifier: MIT
// The graph of a 20,000-block story, compiled and drawn as `storyplayer --graph` does.
#include <benchmark/benchmark.h>

#include "author/long_story.h"
#include "author/story_graph.h"
#include "author/story_tree.h"

namespace {

void BM_GraphOfALongStory(benchmark::State& state) {
  TempDir dir;
  WriteLongStory(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string dot = StoryGraphDot(CompileStoryTree(dir.path()));
    benchmark::DoNotOptimize(dot.size());
  }
}

}  // namespace

BENCHMARK(BM_GraphOfALongStory)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3);

BENCHMARK_MAIN();
