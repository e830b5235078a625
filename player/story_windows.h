#pragma once

#include <optional>
#include <string>

// The windows that answer what the story session waits for: the battle window and the map
// window. StoryPlayer wires the real ones (ModalStoryWindows); the reading window hands each
// answer to the session.
class StoryWindows {
 public:
  virtual ~StoryWindows() = default;
  // The battle against the enemy text, fought in its window; whether the reader won.
  virtual bool FightBattle(const std::u16string& BotString) = 0;
  // A pick on the map, in its window; none when it was closed without one.
  virtual std::optional<int> PickOnMap() = 0;
  // Closes the battle log that the battle window keeps open (the main window is closing).
  virtual void CloseBattleLog() = 0;
};
