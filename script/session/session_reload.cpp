// SPDX-License-Identifier: MIT
// The author's side of a session: a start at any page, and the story compiled anew under a
// running reading.
#include <algorithm>
#include <utility>

#include "core/story_error.h"
#include "map/campaign_file.h"
#include "script/compiler/parser.h"
#include "script/session/resume_snapshot.h"
#include "script/session/story_session.h"

namespace {

// Element 7's largest page picture when the story gives none (as Compile has it).
constexpr int32_t kPagePictureHeight = 145;
constexpr int32_t kPagePictureWidth = 190;

// The values of the old variables carried to the new ones of the same name.
std::vector<int32_t> ValuesByName(const StoryModel& before, const StoryModel& after) {
  std::vector<int32_t> values(after.Variables.size(), 0);
  for (size_t v = 0; v < after.Variables.size(); ++v) {
    const auto old = std::find_if(before.Variables.begin(), before.Variables.end(),
                                  [&](const VInteger& b) { return b.S == after.Variables[v].S; });
    if (old != before.Variables.end()) values[v] = old->N;
  }
  return values;
}

}  // namespace

void StorySession::ApplyStart() {
  PutStart(*start_, model_);
  start_.reset();  // the stories game blocks lead to open at their own saved pages
}

ReloadOutcome StorySession::Reload(bool restartSound) {
  Require(SessionState::Page, "выбора на странице");
  if (compiled_.empty()) throw StoryError("История ещё не открыта");
  StoryModel model;
  Campaign map;
  WindowOptions options;
  Parser(model, map, options, Host(), folder_);
  if (model.Blocks.empty()) throw StoryError("В истории нет ни одного блока");
  if (!model.HasBlock(model_.CurrentBlock)) return ReloadOutcome::PageGone;

  ReadingState state = Reading();
  const std::u16string playing = model_.CurrSound;
  const std::u16string shown = page_.Image;
  // A page showing its own picture shows the new version's; one showing a picture carried
  // from before keeps it.
  const bool ownPicture = shown == model_.Current().Image;
  state.Values = ValuesByName(model_, model);
  state.Changed.clear();  // the blocks are the new version's, as written

  model_ = std::move(model);
  map_ = std::move(map);
  options_ = std::move(options);
  story_ = StoryFingerprint(model_);
  compiled_ = model_.Blocks;
  model_.ForgetTouched();
  hasMap_ = std::any_of(compiled_.begin(), compiled_.end(),
                        [](const TBlock& b) { return b.Format == bfMap; });
  Host().StoryOpened();
  TElement& picture = model_.FLImages[7];
  if (picture.Height < 0) picture.Height = kPagePictureHeight;
  if (picture.Width < 0) picture.Width = kPagePictureWidth;

  state.Story = story_;
  try {
    PutReading(state, story_, model_, compiled_, map_, MapLabels());
  } catch (const StoryError& e) {
    // The map changed under the campaign: it starts anew.
    state.Campaign = ReadingOf(model_, compiled_, map_).Campaign;
    PutReading(state, story_, model_, compiled_, map_, MapLabels());
    Host().Tell(std::string("Кампания на карте начинается заново: ") + e.what());
  }

  const bool hold = holdSave_;  // a reload is no move of the reader's
  BeginAction();
  holdSave_ = hold;
  history_.clear();
  const TBlock& block = model_.Current();
  if (block.Format >= bfBattle) {
    Run();  // the page became a code, battle, map or game block: it goes on from there
    return ReloadOutcome::Shown;
  }
  FillPage(block);
  if (!ownPicture) page_.Image = shown;
  if (restartSound || model_.CurrSound != playing) {
    page_.Sound = model_.CurrSound.empty() ? SoundChange::Stop : SoundChange::Play;
    page_.SoundName = model_.CurrSound;
  }
  Host().ShowPage(page_);
  pageReady_ = true;
  Save();
  return ReloadOutcome::Shown;
}
