#pragma once

#include <QString>

class QWidget;

// The battle's rules in a few lines, for «?» and F1 in the battle window.
QString BattleRulesText();
// Shows the rules beside the battle without blocking it; one window, raised again on repeat.
void ShowBattleHelp(QWidget* battle);
