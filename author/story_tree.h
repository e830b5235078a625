// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/story_error.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compiler/compile_report.h"
#include "script/compiler/window_options.h"

// One story folder compiled exactly as the player compiles it, with the compiler's report.
struct CompiledStory {
  std::filesystem::path Folder;
  std::string Name;  // relative to the folder the tool was given: "" for it, "well" below it
  StoryModel Model;
  Campaign Map;
  WindowOptions Options;
  CompileReport Report;
  // The compile's failure as the reader would see it, and the file it stands in; empty when
  // the story compiled.
  std::string Error;
  std::string ErrorFile;
  ErrorKind FailureKind = ErrorKind::Other;
  // Each game block and the story of the folder it enters (an index into the tree), or -1
  // when its folder cannot be entered.
  std::map<int32_t, int> Games;
  // For each block, its entries in Report.BlockLines and Report.TextBodies, in line order.
  std::vector<std::vector<size_t>> LinesOfBlock;
  std::vector<std::vector<size_t>> TextsOfBlock;

  // A file of this story as the author finds it from the folder given: "well/story.pas".
  std::string FileName(const std::string& file) const {
    return Name.empty() ? file : Name + "/" + file;
  }
  bool Compiled() const { return Error.empty(); }
};

// The story of root and, through its game blocks, every story folder it can move to; the
// root comes first. A folder reached twice is compiled once.
std::vector<CompiledStory> CompileStoryTree(const std::filesystem::path& root);

// Block number n of the story, shown as "n" or "well/n" for a sub-folder's story.
std::string BlockName(const CompiledStory& story, int64_t n);
