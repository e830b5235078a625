// SPDX-License-Identifier: MIT
// The story graph: what the demo's graph draws, that Graphviz reads it, and a 20000-block
// story drawn in clusters.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/long_story.h"
#include "author/story_graph.h"
#include "author/story_tree.h"
#include "support/story_copy.h"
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
      // The story above resumes the page it left from, whatever number follows "/..".
      {"the way back to one page left from",
       "s1_4 -> s0_21 [label=\"папка /..\\nна страницу, с которой ушли\\n(0 не учитывается)\""},
      {"the way back to the other", "s1_4 -> s0_22 [label=\"папка /..\\nна"},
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

// What the author should mend is marked on the block: a page nothing leads to, a page without
// a title, a picture or sound that is not in the folder.
TEST(StoryGraph, MarksWhatTheAuthorShouldMend) {
  TempDir dir;
  dir.Write("here.png", "");
  WriteStoryFolder(dir,
                   "program Marks;\nPage : array of TBlock;\nbegin\n  SetLength(Page, 5);\n"
                   "  Page[0].Title('Начало');\n  Page[0].Image('here.png');\n"
                   "  Page[0].Choice('Дальше', 1);\n  Page[0].Choice('Туда', 2);\n"
                   "  Page[1].Choice('Дальше', 3);\n"
                   "  Page[2].Title('Без картинки');\n  Page[2].Image('gone.png');\n"
                   "  Page[2].Sound('gone.wav');\n"
                   "  Page[3].Title('Конец');\n  Page[4].Title('Забытая');\nend.\n");
  const std::string dot = StoryGraphDot(CompileStoryTree(dir.path()));
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"a page nothing leads to", "s0_4 [label=\"4\\nЗабытая\\nнедостижим\""},
      {"a page without a title", "s0_1 [label=\"1\\n(без заголовка)\""},
      {"a missing picture and sound",
       "s0_2 [label=\"2\\nБез картинки\\nнет рисунка «gone.png»\\nнет звука «gone.wav»\""},
      {"a picture that is there", "s0_0 [label=\"0\\nНачало\"]"},
      {"a reachable ending", "s0_3 [label=\"3\\nКонец\", peripheries=2"},
  };
  for (const auto& c : cases) EXPECT_TRUE(Has(dot, c.text)) << c.what << "\n" << dot;
}

// A long story is drawn a range of blocks to a file: a step into another range is a link to
// that range's file, and each part is small enough for Graphviz.
TEST(StoryGraph, DrawsALongStoryInPartsLinkedToEachOther) {
  TempDir dir;
  WriteLongStory(dir, 1000);
  const std::vector<GraphPart> parts = StoryGraphParts(CompileStoryTree(dir.path()), 250, "big");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[1].First, 250u);
  EXPECT_EQ(parts[1].Last, 499u);
  EXPECT_TRUE(Has(parts[0].Dot, "s0_249 -> xs0_250 ["));
  EXPECT_TRUE(Has(parts[0].Dot,
                  "xs0_250 [label=\"→ 250\", shape=plaintext, style=\"\", "
                  "fontcolor=blue, URL=\"big-2.svg\"]"));
  EXPECT_FALSE(Has(parts[0].Dot, "    s0_250 ["));
  EXPECT_TRUE(Has(parts[3].Dot, "s0_998 -> xs0_5 ["));
  // A short story stays one graph.
  EXPECT_EQ(StoryGraphParts(CompileStoryTree(DEMO_DIR), 250, "demo").size(), 1u);
}
