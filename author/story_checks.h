#pragma once

// The checker's parts, one family of faults each. Each adds its findings for one story.
#include <cstddef>
#include <string>

#include "author/finding.h"
#include "author/media_probe.h"
#include "author/story_tree.h"

// A finding at line index `line` of the story's file (kNone: its first line).
void Report(Findings& out, const CompiledStory& story, const std::string& file, size_t line,
            Severity level, std::string message);

// Lines the compiler skips, declarations after the last, text bodies without their end mark,
// element numbers outside the window, and the line a compile stops at.
void CheckLines(const CompiledStory& story, Findings& out);
// Choice, jump, switch-off, battle and map numbers outside the story; blocks without the
// choices their kind follows; undeclared variables.
void CheckNumbers(const CompiledStory& story, Findings& out);
// Blocks nothing reaches; code blocks that go round a circle.
void CheckPaths(const CompiledStory& story, Findings& out);
// Pictures and sounds; game-block folders; names written on Windows.
void CheckMedia(const std::vector<CompiledStory>& tree, const CompiledStory& story,
                MediaProbe* probe, Findings& out);
// map.txt, when the story has a map block.
void CheckMap(const CompiledStory& story, Findings& out);
// operators.txt.
void CheckKeywords(const CompiledStory& story, Findings& out);
