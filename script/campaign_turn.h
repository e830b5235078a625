#pragma once

#include <optional>

#include "script/interpreter.h"

// A step of one TranslateHigh pass, on the block that is current when it begins.
// windowShown is set when a modal window (battle or map) was shown to the reader.

// Campaign turn on a map block. A value means: TranslateHigh returns it at once.
std::optional<bool> CampaignTurn(InterpreterContext& cx, bool& windowShown);
