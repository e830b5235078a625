// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "script/interpreter/interpreter.h"

// Game step, a step of one TranslateHigh pass: the story in the folder named by the first
// choice, started from its saved page (a Folder step).
InterpreterStep GameStep(InterpreterContext& cx);

// Game blocks that may start another story in a row, with no page between, before one is
// taken for a story that restarts itself forever.
inline constexpr int kMaxStoryRestarts = 16;

// Before the `started`-th such start in a row (0 the first) on the game block that is
// current: a StoryError once there have been kMaxStoryRestarts.
void CheckStoryRestarts(const StoryModel& model, int started, const std::u16string& folder);
