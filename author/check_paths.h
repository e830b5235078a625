// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// Blocks nothing reaches; code blocks that go round a circle.
void CheckPaths(const CompiledStory& story, Findings& out);
