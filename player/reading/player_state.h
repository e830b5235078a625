// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The main window's own state that outlives a page.
struct PlayerState {
  int32_t Cheat = 0;          // clicks on the pictures so far; never reset
  uint32_t TextPosition = 1;  // typewriter: next character of the current line, 1-based
  uint32_t LinePosition = 0;  // typewriter: the line being typed
};
