// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The battle's rules in a few lines, for «?» and F1 in the battle window.
QString BattleRulesText();

// Where the rules go so that they hide none of the battle: frames, in screen pixels.
struct BattleHelpPlace {
  QPoint Battle;  // the battle's frame, moved aside when that makes room
  QRect Help;
};

// Beside the battle (right, else left) at `width`; else beside it with the battle moved aside
// and the rules narrower; else below it; else over the buttons on the battle's right, which
// leaves the dice and the request field in sight.
BattleHelpPlace PlaceBattleHelp(const QRect& battle, int width, const QRect& area);

// Shows the rules beside the battle, without blocking it; one window, raised again on repeat.
// The rules take the keyboard: a read-only text to read line by line, closed by Enter or
// Escape, which hand the keyboard back to the battle. It is named "BattleHelp", its text
// "BattleRules".
void ShowBattleHelp(QWidget* battle);

// The rules go with the battle: hidden when the battle window closes.
void CloseBattleHelp(QWidget* battle);
