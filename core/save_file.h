#pragma once

#include <string>

#include "core/story_model.h"

// save.txt: current block, Level, the two battle scores, the last picture and sound, then
// "name:=value;" for every other non-zero variable. Windows-1251 with CR LF.
void BSave(const StoryModel& model, const std::string& S);

// Restores what BSave wrote. A missing file is a fresh start, like an empty one.
void BLoad(StoryModel& model, const std::string& S);
