// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign_progress.h"
#include "core/story_model.h"

// What a reading is at a page: save.txt, campaign.txt, the page history, bookmarks and the
// play-test's saves are all written from it and read back into it. Besides what save.txt
// holds it keeps every variable (also those Windows-1251 cannot name) and the blocks that code
// blocks and map turns have changed since the story was compiled.
struct ReadingState {
  std::string Folder;  // the story folder: a game block moves the reading to another
  uint64_t Story = 0;  // StoryFingerprint of the compiled story
  int32_t CurrentBlock = 0;
  std::vector<int32_t> Values;  // every variable's value, by number
  int32_t ScoreMan = 0;
  int32_t ScoreBot = 0;
  std::u16string CurrImage;
  std::u16string CurrSound;
  uint64_t StoryChanges = 0;
  std::vector<std::pair<uint32_t, TBlock>> Changed;  // block number, block as it is now
  CampaignProgress Campaign;

  bool operator==(const ReadingState&) const = default;
};

// The part of the state the model holds: its page, variables, scores, picture, sound and story
// changes (not the changed blocks, the folder, the story or the campaign).
ReadingState ModelState(const StoryModel& model);

// Puts that part back on the model. `state.Values` must have one value per variable.
void PutModelState(const ReadingState& state, StoryModel& model);

// Whether both are at the same page with the same variables (CurrentBlock aside), scores and
// campaign: what a reading resumed from save.txt and campaign.txt is sure to have back.
bool SamePlace(const ReadingState& a, const ReadingState& b);
