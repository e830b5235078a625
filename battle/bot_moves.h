// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/battle_state.h"
#include "battle/dices.h"

class BattleLog;
class RandomSource;

// A story enemy's combination holds only the digits 1..7 (7 a bonus die); anything else is a
// StoryError that names the text.
void CheckBotString(std::u16string_view BotString);

// Throws both dice lists: NumberOfDiceMan and NumberOfDiceBot dice, then one bonus die (7)
// for every five the side kept. A story enemy draws its dice from its combination without
// replacement. A throw count below 0 counts as 0, and a list never holds more than 12 dice:
// the thrown dice come first, then as many bonus dice as fit.
void Probros(BattleState& st, RandomSource& random, int32_t NumberOfDiceMan,
             int32_t NumberOfDiceBot);

// BotHod from the first count tables: the side holding more of the lowest face where they
// differ moves second; equal tables leave the bot first.
void GetFirstHod(BattleState& st);

// Reads the man's reroll request (one digit per die, 0 ignored) into ManSecondThrow. False
// when it names a face above 6 or more dice than he holds (bonus dice cannot be rerolled).
// A character that is not a digit is the StoryError of the integer conversion.
bool SecondThrowAnalisis(BattleState& st, std::u16string_view text);

// Takes the requested dice out of a count table and throws them again.
void ApplyReroll(TDices& Table, const TDices& Request, RandomSource& random);

// The bot's final combination. With a story enemy its dice stand as thrown. Otherwise the
// reply to the man's known combination S1, or the lead (a minimax against RazborMan); the
// plan is logged, S2 and the converted RazborBot follow from it.
void BotFinalReply(BattleState& st, BattleLog& log);
void BotFinalLead(BattleState& st, BattleLog& log);
