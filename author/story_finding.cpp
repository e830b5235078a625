// SPDX-License-Identifier: MIT
#include "author/story_finding.h"

void Report(Findings& out, const CompiledStory& story, const std::string& file, size_t line,
            Severity level, std::string message) {
  const int number = line == CompileReport::kNone ? 1 : static_cast<int>(line) + 1;
  out.push_back(Finding{story.FileName(file), number, level, std::move(message)});
}
