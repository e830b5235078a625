#pragma once

#include <optional>

#include "script/interpreter.h"

// The steps of one TranslateHigh pass, each on the block that is current when it begins.
// windowShown is set when a modal window (battle or map) was shown to the reader.

// Campaign turn on a map block. A value means: TranslateHigh returns it at once.
std::optional<bool> CampaignTurn(InterpreterContext& cx, bool& windowShown);

// Battle hand-over on a battle block: the battle (or AutoWinMode) picks the first choice on
// a win, the second on a loss.
void BattleHandOver(InterpreterContext& cx, bool& windowShown);

// Game step: moves to the folder named by the first choice and starts the story there.
// Always returns true (nothing of the old story is presented).
bool GameStep(InterpreterContext& cx);

// Game blocks that may restart the story inside one another before one is taken for a story
// that restarts itself forever.
inline constexpr int kMaxRestartDepth = 16;
