// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "script/interpreter/interpreter.h"

// Campaign turn on a map block: a value is the step TranslateHigh stops on (the map to pick
// on, or the page to present); none goes on with the block made current.
std::optional<InterpreterStep> CampaignTurn(InterpreterContext& cx);
