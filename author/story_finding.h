// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "author/finding.h"
#include "author/story_tree.h"

// A finding at line index `line` of the story's file (kNone: its first line).
void Report(Findings& out, const CompiledStory& story, const std::string& file, size_t line,
            Severity level, std::string message);
