// SPDX-License-Identifier: MIT
#include "core/reading_state.h"

#include <algorithm>
#include <tuple>

ReadingState ModelState(const StoryModel& model) {
  ReadingState s;
  s.CurrentBlock = model.CurrentBlock;
  s.Values.reserve(model.Variables.size());
  for (const VInteger& v : model.Variables) s.Values.push_back(v.N);
  s.ScoreMan = model.ScoreMan;
  s.ScoreBot = model.ScoreBot;
  s.CurrImage = model.CurrImage;
  s.CurrSound = model.CurrSound;
  s.StoryChanges = model.StoryChanges;
  return s;
}

void PutModelState(const ReadingState& state, StoryModel& model) {
  for (size_t i = 0; i < model.Variables.size() && i < state.Values.size(); ++i) {
    model.Variables[i].N = state.Values[i];
  }
  model.CurrentBlock = state.CurrentBlock;
  model.ScoreMan = state.ScoreMan;
  model.ScoreBot = state.ScoreBot;
  model.CurrImage = state.CurrImage;
  model.CurrSound = state.CurrSound;
  model.StoryChanges = state.StoryChanges;
}

namespace {

// What a save.txt resumed at start gives back faithfully: not the changed blocks, not a
// picture or sound whose name Windows-1251 could not hold, and not variable 0, CurrentBlock,
// which a code block's jump leaves set and save.txt never holds.
auto Place(const ReadingState& s) {
  return std::tie(s.Folder, s.Story, s.CurrentBlock, s.ScoreMan, s.ScoreBot, s.Campaign);
}

bool SameSavedValues(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  if (a.size() != b.size()) return false;
  return a.empty() || std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

}  // namespace

bool SamePlace(const ReadingState& a, const ReadingState& b) {
  return Place(a) == Place(b) && SameSavedValues(a.Values, b.Values);
}
