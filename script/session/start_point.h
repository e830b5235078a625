// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/story_model.h"

// Where an author opens a story to try a page: a block and some variables by name (the
// command line's --start and --set).
struct StartPoint {
  int64_t Block = 0;
  std::vector<std::pair<std::u16string, int32_t>> Values;
};

// Why the compiled story cannot start there (no such block, no such variable), in Russian, or
// an empty string.
std::string StartProblem(const StoryModel& model, const StartPoint& start);

// Puts the model at the start point: its block, every variable at 0 but the given ones, no
// picture or sound carried over. A StoryError (and nothing changed) when StartProblem says so.
void PutStart(const StartPoint& start, StoryModel& model);
