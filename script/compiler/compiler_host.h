// SPDX-License-Identifier: MIT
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
