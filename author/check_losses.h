// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// What story.pas says that compiles without a word and yet never reaches the reader.
void CheckLosses(const CompiledStory& story, Findings& out);
