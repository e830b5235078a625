// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// operators.txt.
void CheckKeywords(const CompiledStory& story, Findings& out);
