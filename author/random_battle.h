// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "battle/battle_session.h"

class RandomSource;

// Plays one battle of the session to its end as a reader who presses the main button with a
// random reroll request and a random number of twos in attack. When he moves first he rerolls
// no more dice than keep the bot's valuation exact. True when the reader won.
bool PlayRandomBattle(BattleSession& battle, const std::u16string& botString, RandomSource& man);
