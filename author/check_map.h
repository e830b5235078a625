// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// map.txt, when the story has a map block.
void CheckMap(const CompiledStory& story, Findings& out);
