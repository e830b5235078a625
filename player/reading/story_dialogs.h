// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "player/reading/story_windows.h"

class BattleSession;
class TForm2;
class TForm3;

// The interpreter's hand-overs reach the real windows here: a battle block opens the battle
// window, a map block the map window, both application-modal, and the main window's close
// handler closes the battle log. Each window is shown above its owner, the main window, also
// when that one is full-screen and kept on top. The windows are asked for when first shown,
// so a story that never fights or goes to the map never builds them.
class StoryDialogs : public StoryWindows {
 public:
  StoryDialogs(std::function<TForm2&()> battle, std::function<TForm3&()> map,
               BattleSession& session)
      : battle_(std::move(battle)), map_(std::move(map)), session_(session) {}

  void OpenBattle(const std::u16string& enemy, std::function<void(bool won)> ended) override;
  void OpenMap(std::function<void(std::optional<int> region)> closed) override;
  void CloseBattleLog() override;

 private:
  std::function<TForm2&()> battle_;
  std::function<TForm3&()> map_;
  BattleSession& session_;
};
