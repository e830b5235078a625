// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "script/interpreter/interpreter.h"

// Battle hand-over on a battle block: in AutoWinMode the battle is won at once (the first
// choice); otherwise the reader fights it, a Battle step.
std::optional<InterpreterStep> BattleHandOver(InterpreterContext& cx);
