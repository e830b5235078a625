#pragma once

#include "script/session/session_answers.h"

// The windows that answer what the story session waits for: the battle window and the map
// window. StoryPlayer wires the real ones (ModalStoryWindows); the reading window hands each
// answer to the session.
class StoryWindows : public SessionAnswers {
 public:
  // Closes the battle log that the battle window keeps open (the main window is closing).
  virtual void CloseBattleLog() = 0;
};
