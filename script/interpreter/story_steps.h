// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/story_model.h"

// Checks that block n exists before the current block follows it; otherwise a StoryError
// that names both blocks, e.g. "Блока 99 нет в истории (в ней блоков: 14): к нему ведёт блок 3".
void RequireBlock(const StoryModel& model, int64_t n, const char* how = "к нему ведёт");

// Choice k (0-based) of the current block; a block without it is a StoryError naming it.
const SNumber& RequireChoice(const StoryModel& model, int k);

// Makes the target of choice k of the current block current, after checking both.
void FollowChoice(StoryModel& model, int k);

// Makes block n current, after checking it.
void GoToBlock(StoryModel& model, int64_t n);
