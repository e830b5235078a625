#pragma once

#include <cstdint>
#include <string>

// What the compiler asks of the main window.
class CompilerHost {
 public:
  virtual ~CompilerHost() = default;
  // The window side of the full-screen layout: screen-sized, borderless, on top, the close
  // button and the volume bar shown at the right edge.
  virtual void EnterFullScreen() = 0;
  virtual int32_t ClientWidth() const = 0;
  virtual int32_t ClientHeight() const = 0;
  // Places the text box (Memo1) for the full-screen layout; sizes are never negative.
  virtual void PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

// What the block interpreter asks of the windows.
class InterpreterHost {
 public:
  virtual ~InterpreterHost() = default;
  // Shows the battle window modally for the enemy text BotString; true when the reader won.
  // Closing the window before the end is a lost battle.
  virtual bool ShowBattle(const std::u16string& BotString) = 0;
  // Shows the map window modally; it leaves ValidClose, NextStation and Turns in the campaign.
  virtual void ShowMap() = 0;
  // Moves to the story in the sub-folder that a game block names (see EnterStoryFolder) and
  // starts it: compile, lay out, present its current page.
  virtual void RestartStory(const std::u16string& folder) = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;

  // How many game-block restarts are running inside one another right now. TranslateHigh
  // keeps it, so that a story that restarts itself forever stops with an error instead of
  // overflowing the stack.
  int RestartDepth = 0;
};
