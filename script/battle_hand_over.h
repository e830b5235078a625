#pragma once

#include "script/interpreter.h"

// A step of one TranslateHigh pass, on the block that is current when it begins.
// windowShown is set when a modal window (battle or map) was shown to the reader.

// Battle hand-over on a battle block: the battle (or AutoWinMode) picks the first choice on
// a win, the second on a loss.
void BattleHandOver(InterpreterContext& cx, bool& windowShown);
