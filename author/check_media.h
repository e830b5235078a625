// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "author/finding.h"
#include "author/media_probe.h"
#include "author/story_tree.h"

// Pictures and sounds; game-block folders; names written on Windows.
void CheckMedia(const std::vector<CompiledStory>& tree, const CompiledStory& story,
                MediaProbe* probe, Findings& out);
