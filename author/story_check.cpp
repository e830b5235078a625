// SPDX-License-Identifier: MIT
#include "author/story_check.h"

#include <algorithm>
#include <tuple>

#include "author/check_keywords.h"
#include "author/check_lines.h"
#include "author/check_map.h"
#include "author/check_media.h"
#include "author/check_numbers.h"
#include "author/check_paths.h"
#include "author/story_tree.h"

Findings CheckStory(const std::filesystem::path& folder, MediaProbe* probe) {
  const std::vector<CompiledStory> tree = CompileStoryTree(folder);
  Findings out;
  for (const CompiledStory& story : tree) {
    CheckKeywords(story, out);
    CheckLines(story, out);
    // A save.txt that cannot be read stops the compile after every block is in place.
    if (story.Compiled() || story.ErrorFile == "save.txt") {
      CheckNumbers(story, out);
      CheckPaths(story, out);
      CheckMap(story, out);
    }
    CheckMedia(tree, story, probe, out);
  }
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.File, a.Line) < std::tie(b.File, b.Line);
  });
  return out;
}

bool HasFaults(const Findings& findings, bool strict) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const Finding& f) { return f.Level == Severity::Error || strict; });
}
