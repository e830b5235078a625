// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "author/story_tree.h"

// The block graph of a story and of the stories its game blocks move to, in Graphviz DOT:
// choices, code jumps (conditional ones dashed and labelled), battle won and lost, the map's
// outcomes, and each sub-folder's story as a cluster. A long story is grouped into clusters of
// consecutive block numbers so that it stays readable.
std::string StoryGraphDot(const std::vector<CompiledStory>& tree);
