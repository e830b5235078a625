// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "author/story_tree.h"

// The block graph of a story and of the stories its game blocks move to, in Graphviz DOT:
// choices, code jumps (conditional ones dashed and labelled), battle won and lost, the map's
// outcomes, and each sub-folder's story as a cluster. A long story is grouped into clusters of
// consecutive block numbers so that it stays readable.
// Unreachable blocks, pages without a title and blocks whose picture or sound is missing are
// marked on the block; a sub-folder's way back ("/..") goes to the pages the story above
// left from, as the reading really returns.
std::string StoryGraphDot(const std::vector<CompiledStory>& tree);

// One file of a graph drawn in parts: Graphviz lays out a few hundred blocks in a moment but
// twenty thousand in hours, so a long story is drawn perPart blocks a file, with the steps
// into another part drawn as links to its file (stem-1.svg, stem-2.svg, ...).
struct GraphPart {
  std::string Dot;
  size_t First = 0;  // the blocks drawn, of the story Name ("" the folder given)
  size_t Last = 0;
  std::string Name;
};
// One part, the whole graph, when the stories together have no more than perPart blocks.
std::vector<GraphPart> StoryGraphParts(const std::vector<CompiledStory>& tree, size_t perPart,
                                       const std::string& stem);
