#pragma once

#include <string>

// The modal windows the block interpreter hands the story over to: the battle window and
// the map window. StoryPlayer wires the real ones (ModalStoryWindows); the main window only
// passes the calls on.
class StoryWindows {
 public:
  virtual ~StoryWindows() = default;
  // Shows the battle window modally for the enemy text; true when the reader won.
  virtual bool ShowBattle(const std::u16string& BotString) = 0;
  // Shows the map window modally; it leaves ValidClose, NextStation and Turns in the campaign.
  virtual void ShowMap() = 0;
  // Closes the battle log that the battle window keeps open (the main window is closing).
  virtual void CloseBattleLog() = 0;
};
