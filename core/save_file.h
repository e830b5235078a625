// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/reading_state.h"
#include "core/story_model.h"

// The bytes of save.txt, and the names they leave out because Windows-1251 cannot hold them:
// written as "?" such a name could not be read back. A picture or sound so named is saved
// as an empty line (the resumed page shows its own), a variable so named is not saved.
struct SaveContent {
  std::string Bytes;
  std::u16string LeftOutImage;  // empty when CurrImage was written
  std::u16string LeftOutSound;
  std::vector<std::u16string> LeftOutVariables;
};

// save.txt of a reading state: current block, Level, the two battle scores, the last picture
// and sound, then "name:=value;" for every other non-zero variable, named as `variables` (the
// story's) name them. Windows-1251 with CR LF.
SaveContent SaveText(const ReadingState& state, const std::vector<VInteger>& variables);
// save.txt of the reading the model holds.
SaveContent SaveText(const StoryModel& model);

// Writes SaveText safely over S. A failure is a StoryError and leaves S as it was.
void BSave(const StoryModel& model, const std::string& S);

// Restores what BSave wrote. A missing file is a fresh start, like an empty one.
void BLoad(StoryModel& model, const std::string& S);

// Restores from the bytes of a save.txt, as BLoad reads them from the file. A bad value is a
// StoryError; what came before it stays read.
void RestoreSave(StoryModel& model, std::string bytes);
