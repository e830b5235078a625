// SPDX-License-Identifier: MIT
#include "author/story_check.h"

#include <algorithm>
#include <tuple>

#include "author/check_keywords.h"
#include "author/check_lines.h"
#include "author/check_losses.h"
#include "author/check_map.h"
#include "author/check_media.h"
#include "author/check_numbers.h"
#include "author/check_paths.h"
#include "author/story_finding.h"
#include "author/story_tree.h"
#include "core/text_file.h"

namespace {

// A file in Windows-1251 is read as such, and the author is told how to make it UTF-8.
void CheckEncoding(const CompiledStory& story, Findings& out) {
  for (const char* file : {"operators.txt", "story.pas"}) {
    std::string bytes;
    try {
      bytes = ReadFileBytes((story.Folder / file).string());
    } catch (const StoryError&) {
      continue;  // the compile or the other checks tell
    }
    if (!ReadsAsCp1251(bytes)) continue;
    const std::string name = story.FileName(file);
    Report(out, story, file, CompileReport::kNone, Severity::Warning,
           std::string(file) +
               " записан в кодировке Windows-1251, а не UTF-8; плеер прочтёт его и так, но "
               "сохраните его в UTF-8: iconv -f cp1251 -t utf-8 \"" +
               name +
               "\" > utf8.tmp && "
               "mv utf8.tmp \"" +
               name + "\"");
  }
}

}  // namespace

Findings CheckStory(const std::filesystem::path& folder, MediaProbe* probe) {
  const std::vector<CompiledStory> tree = CompileStoryTree(folder);
  Findings out;
  for (const CompiledStory& story : tree) {
    CheckKeywords(story, out);
    CheckEncoding(story, out);
    CheckLines(story, out);
    CheckLosses(story, out);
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
