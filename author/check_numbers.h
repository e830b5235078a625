// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// Choice, jump, switch-off, battle and map numbers outside the story; blocks without the
// choices their kind follows; undeclared variables.
void CheckNumbers(const CompiledStory& story, Findings& out);
