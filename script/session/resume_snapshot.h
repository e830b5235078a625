// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/reading_state.h"
#include "core/story_model.h"
#include "map/campaign_file.h"
#include "map/map_model.h"

// A page of the history or a bookmark: the reading state after the page was shown, and for the
// bookmark list the page's title and picture and when it was taken (Unix time).
struct ResumeSnapshot {
  ReadingState State;
  std::u16string Title;
  std::u16string Picture;
  int64_t Time = 0;
};

// Identifies a compiled story (its blocks and variable names), taken right after compiling: a
// snapshot resumes only into the story it was taken from.
uint64_t StoryFingerprint(const StoryModel& model);

// The reading state of the model and the campaign (Folder and Story left to the caller).
// compiled: the blocks as the compiler left them, against which the changed ones are found.
ReadingState ReadingOf(const StoryModel& model, const std::vector<TBlock>& compiled,
                       const Campaign& campaign);

// Puts a reading state on a model compiled from the same story (story: its fingerprint; the
// blocks reset to compiled first) and on the campaign. A state of another story, or one that
// does not fit this one, is a StoryError and changes nothing.
void PutReading(const ReadingState& state, uint64_t story, StoryModel& model,
                const std::vector<TBlock>& compiled, Campaign& campaign, MapView& view);
