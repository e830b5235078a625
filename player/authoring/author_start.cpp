// SPDX-License-Identifier: MIT
#include "player/authoring/author_start.h"

#include <exception>

#include "author/quiet_hosts.h"
#include "script/compiler/parser.h"

// Compiles into throwaway objects with a quiet host only to test the start point; a compile
// failure yields an empty string, leaving that report to the window.
std::string StartPointProblem(const std::filesystem::path& folder, const StartPoint& start) {
  StoryModel model;
  Campaign map;
  WindowOptions options;
  QuietCompilerHost host;
  try {
    Parser(model, map, options, host, folder);
  } catch (const std::exception&) {
    return {};
  }
  return StartProblem(model, start);
}
