// The story graph: what the demo's graph draws, that Graphviz reads it, and a 20000-block
// story drawn in clusters and in time.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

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

// A long story: every block a page with two choices on, every tenth a code block with a
// conditional jump, every hundredth a battle.
TEST(StoryGraph, DrawsATwentyThousandBlockStoryInRangeClustersQuickly) {
  constexpr int kBlocks = 20000;
  TempDir dir;
  dir.Write("operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", "33\r\n");
  dir.Write("save.txt", "");
  std::string story = "program Long;\nPage : array of TBlock;\nGold : integer;\nbegin\n";
  story += "  SetLength(Page, " + std::to_string(kBlocks) + ");\n";
  for (int b = 0; b < kBlocks; ++b) {
    const std::string p = "  Page[" + std::to_string(b) + "]";
    const int next = (b + 1) % kBlocks;
    const int skip = (b + 7) % kBlocks;
    if (b % 100 == 99) {
      story += p + ".Battle('');\n" + p + ".Choice('', " + std::to_string(next) + ");\n" + p +
               ".Choice('', " + std::to_string(skip) + ");\n";
    } else if (b % 10 == 9) {
      story += p + ".Code;\n" + p +
               ".Text(\nif Gold > 2 then CurrentBlock:=" + std::to_string(skip) +
               ";\nGold:=Gold+1;\n');\n" + p + ".Choice('', " + std::to_string(next) + ");\n";
    } else {
      story += p + ".Title('Страница " + std::to_string(b) + "');\n" + p + ".Text(\nТекст.\n');\n" +
               p + ".Choice('Дальше', " + std::to_string(next) + ");\n" + p +
               ".Choice('Через семь', " + std::to_string(skip) + ");\n";
    }
  }
  story += "end.\n";
  dir.Write("story.pas", story);

  const auto start = std::chrono::steady_clock::now();
  const std::string dot = StoryGraphDot(CompileStoryTree(dir.path()));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_TRUE(Has(dot, "subgraph cluster_s0_r0 {\n    label=\"блоки 0–99\""));
  EXPECT_TRUE(Has(dot, "label=\"блоки 19900–19999\""));
  EXPECT_TRUE(Has(dot, "s0_19998 -> s0_5 [label=\"Через семь\"]"));
  EXPECT_TRUE(Has(dot, "s0_19 -> s0_26 [style=dashed"));
  RecordProperty("seconds", std::to_string(seconds));
#ifdef NDEBUG
  EXPECT_LT(seconds, 2.0);  // an optimised build; sanitizer builds are many times slower
#endif
}
