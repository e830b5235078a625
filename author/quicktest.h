// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "author/playtest.h"

// Every reading of a story, not a sample: from the first page, each shown choice and both
// outcomes of each battle (also the map's battle for the region picked, the first the map
// allows) and both outcomes of each chance of the campaign (whether a side grows) are
// followed, breadth first, over
// distinct reading states (page, variables, scores, changed blocks, campaign, and the pages
// left in other story folders). What no path reaches, every error with the first (shortest)
// path to it, and the states from which no ending can be reached any more are listed: a
// story with none of these has no dead end.
struct QuicktestOptions {
  size_t MaxStates = 200000;  // exploring stops there, and the report says so
  int64_t MaxQuietPasses = 100000;
  int64_t From = -1;  // as PlaytestOptions::From
};

struct QuicktestReport {
  size_t States = 0;
  bool Bounded = false;  // MaxStates was reached: not every reading was followed
  size_t MaxStates = 0;
  std::map<BlockKey, uint64_t> Hits;
  std::map<std::string, int32_t> BlockCounts;
  std::map<BlockKey, std::u16string> Titles;
  std::set<BlockKey> Endings;
  bool MapClosed = false;  // some reading left the map with no region to pick
  // Each error and the steps of the first path to it ("выбор 2 → блок 7", ...).
  std::map<std::string, std::vector<std::string>> Errors;
  // Pages from which no reading reaches an ending: the first such page of each trap, with the
  // first path to it.
  std::map<BlockKey, std::vector<std::string>> DeadEnds;

  std::vector<BlockKey> NeverReached() const;
  bool Clean() const { return Errors.empty() && DeadEnds.empty() && !Endings.empty(); }
};

QuicktestReport Quicktest(const std::filesystem::path& folder, const QuicktestOptions& options);

// The report as text, the same for the same report.
std::string FormatQuicktest(const QuicktestReport& report);
