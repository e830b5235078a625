#pragma once

#include "script/interpreter.h"

// Game step, a step of one TranslateHigh pass: moves to the folder named by the first choice
// and starts the story there. Always returns true (nothing of the old story is presented).
bool GameStep(InterpreterContext& cx);

// Game blocks that may restart the story inside one another before one is taken for a story
// that restarts itself forever.
inline constexpr int kMaxRestartDepth = 16;
