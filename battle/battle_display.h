// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/dices.h"

// Texts the battle window shows for dice, counts and combinations.

// One die of a dice list: its digit, or "+6" for a bonus die.
std::u16string DieText(int Face);

// A story enemy's die appended to a field: a 2 defends and shares the brackets of the twos
// before it ("(22)"), a 3 is an attacking two, a 7 is "+6".
void Draw2Defend(int N, std::u16string& Field);

// The dice of a dice list in order (DrawDices); WithDefend sends each die through
// Draw2Defend, as for a story enemy.
std::u16string DiceListText(const TDices& Dices, bool WithDefend);

// A count table as dice (DrawRazbor): faces 1..6 in order, then one "*" per die rerolled
// when slot 0 is negative.
std::u16string DrawRazbor(const TDices& Table, bool WithDefend);

// One die of a combination field as the windows draw it.
struct DieFace {
  enum Kind { Plain, Bonus, Rerolled, Defending };
  Kind kind = Plain;
  int pips = 0;  // 1..6; 0 for a rerolled die, whose face is not known yet
  bool operator==(const DieFace&) const = default;
};

// The dice a combination field's text shows: a digit a die, "+6" a bonus die, "*" a die the
// bot rerolls, digits in brackets the story enemy's defending twos. Anything else is skipped.
std::vector<DieFace> DiceOfField(std::u16string_view Field);

// A count table in final-combination meaning as the memo shows it (OutPutCombo): defending
// twos in brackets, attacking twos as "2" after them; 2,2,1,2,0,1 is "11(22)2446".
std::u16string ComboLine(const TDices& Table);

// Seconds of the search clock in the general number format with 3 significant digits.
std::u16string FormatTimer(double Seconds, char16_t DecimalSeparator);

// Why the last turn scored as it did, in one line for the outcome: each side's final
// combination (as the memo shows it), its points (fours squared times sixes) and whether they
// counted, which needs the side's defence to be at least the other's attack. Man and Bot are
// the final count tables, ManSum and BotSum their elementary sums.
std::u16string TurnScoreText(const TDices& Man, const TDices& ManSum, const TDices& Bot,
                             const TDices& BotSum);
