// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "script/compiler/compiler_host.h"
#include "script/session/page_view.h"

// What a story session asks of the windows (or of a tool that plays without them). Battles
// and the map are no calls here: the session stops on them (StorySession::State) and the
// windows answer.
class SessionHost : public CompilerHost {
 public:
  // Ends the program (the map was left without a pick).
  virtual void CloseMainWindow() = 0;
  // A story was just compiled (at start, or after a game block): lay the window out from
  // its elements before its first page is shown.
  virtual void StoryOpened() = 0;
  // Shows a page. A failure (a picture that cannot be read) stops it before the page is
  // saved, as a failure of any other step of showing it.
  virtual void ShowPage(const PageView& page) = 0;
  // Tells the reader something that does not stop the story (UTF-8), e.g. that the progress
  // could not be saved.
  virtual void Tell(const std::string& message) = 0;
};
