// SPDX-License-Identifier: MIT
// The story graph: what the demo's graph draws, that Graphviz reads it, and a 20000-block
// story drawn in clusters.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "author/long_story.h"
#include "author/story_graph.h"
#include "author/story_tree.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& dot, const std::string& text) {
  return dot.find(text) != std::string::npos;
}

}  // namespace

TEST(StoryGraph, DrawsEveryKindOfStepOfTheDemo) {
  const std::string dot = StoryGraphDot(CompileStoryTree(DEMO_DIR));
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"a choice", "s0_0 -> s0_1 [label=\"Свернуть в лес\"]"},
      {"a won battle", "s0_14 -> s0_2 [label=\"победа\""},
      {"a lost battle", "s0_14 -> s0_15 [label=\"поражение\""},
      {"a conditional jump", "s0_4 -> s0_9 [style=dashed, label=\"if Key = 1 then"},
      {"a code block going on", "s0_4 -> s0_8 [label=\"дальше\"]"},
      {"the map's battle", "s0_19 -> s0_20 [label=\"битва за район\""},
      {"the campaign won", "s0_19 -> s0_21"},
      {"the campaign lost", "s0_19 -> s0_22 [label=\"поход проигран\""},
      {"the sub-folder's story as a cluster", "subgraph cluster_story1 {\n    label=\"well\""},
      {"the game block into it", "s0_25 -> s1_0 [label=\"папка /well\", style=dotted]"},
      {"the way back", "s1_4 -> s0_0 [label=\"папка /..\""},
      {"an ending", "s0_26 [label=\"26\\nКонец\", peripheries=2"},
  };
  for (const auto& c : cases) EXPECT_TRUE(Has(dot, c.text)) << c.what << "\n" << dot;
}

TEST(StoryGraph, GraphvizRendersTheDemo) {
  if (std::system("dot -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz is not installed";
  TempDir dir;
  const std::string dot = dir.Write("demo.dot", StoryGraphDot(CompileStoryTree(DEMO_DIR)));
  const std::string svg = dir.File("demo.svg");
  ASSERT_EQ(std::system(("dot -Tsvg -o '" + svg + "' '" + dot + "'").c_str()), 0);
  EXPECT_GT(fs::file_size(svg), 1000u);
}

// The long story is drawn in clusters of a hundred blocks; its time is in the graph bench.
TEST(StoryGraph, DrawsATwentyThousandBlockStoryInRangeClusters) {
  TempDir dir;
  WriteLongStory(dir, 20000);
  const std::string dot = StoryGraphDot(CompileStoryTree(dir.path()));
  EXPECT_TRUE(Has(dot, "subgraph cluster_s0_r0 {\n    label=\"блоки 0–99\""));
  EXPECT_TRUE(Has(dot, "label=\"блоки 19900–19999\""));
  EXPECT_TRUE(Has(dot, "s0_19998 -> s0_5 [label=\"Через семь\"]"));
  EXPECT_TRUE(Has(dot, "s0_19 -> s0_26 [style=dashed"));
}
