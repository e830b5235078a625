#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/story_model.h"
#include "map/campaign_file.h"
#include "map/map_model.h"

// Everything a reading resumes from, taken after a page was shown: what save.txt holds (with
// every variable, also those Windows-1251 cannot name), the campaign, and the blocks that
// code blocks and map turns have changed since the story was compiled. Going back a page and
// opening a bookmark both resume from one.
struct ResumeSnapshot {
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
  // For the bookmark list: the page's title and picture, and when it was taken (Unix time).
  std::u16string Title;
  std::u16string Picture;
  int64_t Time = 0;
};

// Identifies a compiled story (its blocks and variable names), taken right after compiling: a
// snapshot resumes only into the story it was taken from.
uint64_t StoryFingerprint(const StoryModel& model);

// compiled: the blocks as the compiler left them.
ResumeSnapshot TakeSnapshot(const StoryModel& model, const std::vector<TBlock>& compiled,
                            const Campaign& campaign);

// Whether two snapshots resume to the same state (the listing fields aside).
bool SameState(const ResumeSnapshot& a, const ResumeSnapshot& b);

// Puts the snapshot's state on a model compiled from the same story (story: its fingerprint;
// the blocks reset to compiled first) and on the campaign. A snapshot of another story, or one
// that does not fit this one, is a StoryError and changes nothing.
void ApplySnapshot(const ResumeSnapshot& snapshot, uint64_t story, StoryModel& model,
                   const std::vector<TBlock>& compiled, Campaign& campaign, MapView& view);
