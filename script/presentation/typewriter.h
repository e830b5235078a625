// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one tick of the typewriter does to the text box.
struct TypewriterStep {
  bool Finished = false;  // every line typed: stop the timer and show the choices
  std::u16string Append;  // appended to the text box's last line
  bool NewLine = false;   // then a new empty line is added
};

// One tick over the lines L of the current block: a character, or with ByWords a piece up
// to and including the next blank, or a line break. TextPosition is 1-based.
TypewriterStep TypewriterTick(const std::vector<std::u16string>& L, bool ByWords,
                              uint32_t& TextPosition, uint32_t& LinePosition);
