// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Options of the main window that only the story's window element line switches on; a
// later story (game block) never switches them back.
struct WindowOptions {
  bool FullScreen = false;
  bool TextTimer = false;
  bool ByWords = false;
  bool Center = false;
  int32_t SmallFont = 10;
  int32_t BigFont = 15;
};
