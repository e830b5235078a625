// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/story_model.h"

// What one text line of a code block can do when it runs, read by the interpreter's own
// cuts without running it.
struct CodeLine {
  size_t Text = 0;           // index into the block's Text
  bool Conditional = false;  // runs only when its condition holds
  bool NeverRuns = false;    // a condition without its end mark never holds

  // Variable 0 assigned: a jump to Target when Known, to a computed block otherwise.
  bool Jump = false;
  bool Known = false;
  int32_t Target = -1;

  // A choice switched off: choice OffChoice of block OffBlock, when both are numbers.
  bool SwitchOff = false;
  bool SwitchKnown = false;
  int32_t OffBlock = 0;
  int32_t OffChoice = 0;

  // Names written where the line wants a variable, that the story does not declare.
  std::vector<std::u16string> Undeclared;
  // A sum whose left side holds no variable: the line assigns nothing. LostSumName is the
  // one-letter variable written there, found only with a space beside it.
  bool LostSum = false;
  std::u16string LostSumName;
  // A number that the integer conversion will reject when the line runs.
  std::u16string BadNumber;
  bool HasBadNumber = false;
};

std::vector<CodeLine> ReadCodeLines(const StoryModel& model, const TBlock& block);
