// SPDX-License-Identifier: MIT
// map.txt, for a story that opens the map: every region there, borders on both sides,
// battle dice a battle can throw.
#include "author/check_map.h"

#include <algorithm>
#include <map>
#include <string>

#include "author/story_finding.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_reader.h"

namespace {

// The line each region was last described on (a later line replaces an earlier one), read
// the way the map is read.
std::map<int64_t, size_t> RegionLines(const std::filesystem::path& file) {
  // Read errors leave the map with the lines found before the failure.
  std::map<int64_t, size_t> lines;
  try {
    TextReader reader(ReadFileBytes(file.string()));
    // The first number of the file and the rest of its line are read and passed over.
    reader.ReadInteger();
    reader.SkipLine();
    while (!reader.Eof()) {
      const int64_t r = reader.ReadInteger();
      // The reader's line number after the region number, less one, is the 0-based line that
      // Report takes.
      const int line = reader.LineNumber();
      // A 0 read at the very end of the file, such as after a trailing newline, is no region.
      if (reader.Eof() && r == 0) break;
      // A region described twice keeps its later line, as the map does.
      lines[r] = static_cast<size_t>(line - 1);
      reader.SkipLine();
    }
  } catch (const StoryError&) {
    // The compile has told this already.
  }
  return lines;
}

}  // namespace

void CheckMap(const CompiledStory& story, Findings& out) {
  const std::vector<TBlock>& blocks = story.Model.Blocks;
  // The map file matters only when some block opens the map.
  if (std::none_of(blocks.begin(), blocks.end(),
                   [](const TBlock& b) { return b.Format == bfMap; })) {
    return;
  }
  const std::vector<TRegion>& map = story.Map.Map;
  const std::map<int64_t, size_t> lines = RegionLines(story.Folder / "map.txt");
  // A region with no line of its own is reported with CompileReport::kNone.
  auto lineOf = [&](int64_t r) {
    const auto it = lines.find(r);
    return it == lines.end() ? CompileReport::kNone : it->second;
  };

  std::string missing;
  // Every region 1..kRegionCount needs dice; those without are gathered into one report, for
  // instance "5, 12".
  for (int r = 1; r <= kRegionCount; ++r) {
    if (static_cast<size_t>(r) >= map.size() || map[static_cast<size_t>(r)].Combo.empty()) {
      missing += (missing.empty() ? "" : ", ") + std::to_string(r);
    }
  }
  if (!missing.empty()) {
    Report(out, story, "map.txt", 0, Severity::Error,
           "для похода нужны районы 1..33, а не описаны: " + missing);
  }

  for (size_t r = 1; r < map.size(); ++r) {
    const TRegion& region = map[r];
    if (region.Combo.empty()) continue;
    const int64_t n = static_cast<int64_t>(r);
    // Each character of the dice must be a digit from 1 to 7.
    if (std::any_of(region.Combo.begin(), region.Combo.end(),
                    [](char16_t c) { return c < u'1' || c > u'7'; })) {
      Report(out, story, "map.txt", lineOf(n), Severity::Error,
             "кости района " + std::to_string(r) + " (" +
                 std::string(region.Combo.begin(), region.Combo.end()) +
                 ") могут быть только цифрами от 1 до 7");
    }
    // A border must be listed by both regions; a neighbour number past the map counts as unlisted.
    // A one-sided border is reported on the line of the region that names it.
    for (const uint8_t other : region.Neighbors) {
      const bool back =
          other < map.size() && std::find(map[other].Neighbors.begin(), map[other].Neighbors.end(),
                                          static_cast<uint8_t>(r)) != map[other].Neighbors.end();
      if (back) continue;
      Report(out, story, "map.txt", lineOf(n), Severity::Warning,
             "граница районов " + std::to_string(r) + " и " + std::to_string(other) +
                 " названа только у района " + std::to_string(r));
    }
  }
}
