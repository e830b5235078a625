// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

// The windows that answer what the story session waits for: the battle window and the map
// window. Each opens and returns at once, so no event loop runs inside another; the answer
// comes once the window has closed. StoryPlayer wires the real ones (StoryDialogs); the reading
// window hands each answer to the session.
class StoryWindows {
 public:
  virtual ~StoryWindows() = default;
  // The battle against the enemy text; `ended` learns whether the reader won.
  virtual void OpenBattle(const std::u16string& enemy, std::function<void(bool won)> ended) = 0;
  // A pick on the map; `closed` learns the region picked (one PickAllowed takes), none when
  // the map was left without a pick.
  virtual void OpenMap(std::function<void(std::optional<int> region)> closed) = 0;
  // Closes the battle log that the battle window keeps open (the main window is closing).
  virtual void CloseBattleLog() = 0;
};
