// SPDX-License-Identifier: MIT
#pragma once

#include "author/finding.h"
#include "author/story_tree.h"

// Lines the compiler skips, declarations after the last, text bodies without their end mark,
// element numbers outside the window, and the line a compile stops at.
void CheckLines(const CompiledStory& story, Findings& out);
