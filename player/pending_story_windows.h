#pragma once

#include "map/map_model.h"
#include "player/error_reporter.h"
#include "player/story_windows.h"

// Stands in for the battle and map windows until they exist: each hand-over tells the
// reader so. A battle counts as lost; a map turn ends the campaign with nothing taken, so
// the story goes on along its campaign-lost choice instead of closing.
class PendingStoryWindows : public StoryWindows {
 public:
  PendingStoryWindows(Campaign& campaign, ErrorReporter& errors)
      : campaign_(campaign), errors_(errors) {}

  bool ShowBattle(const std::u16string& BotString) override;
  void ShowMap() override;
  void CloseBattleLog() override {}

 private:
  Campaign& campaign_;
  ErrorReporter& errors_;
};
