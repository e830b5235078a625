/*
 * Takes the battle and map hand-overs without any window. Each one reports that its window is not
 * ready, then settles the outcome itself: a battle is lost, and a map turn closes the campaign.
 */
#include "player/pending_story_windows.h"

bool PendingStoryWindows::ShowBattle(const std::u16string&) {
  errors_.ReportError(QStringLiteral("Окно битвы ещё не готово: битва засчитана как проигранная."));
  return false;
}

void PendingStoryWindows::ShowMap() {
  errors_.ReportError(
      QStringLiteral("Окно карты ещё не готово: кампания завершается без захваченных областей."));
  campaign_.ValidClose = true;
  campaign_.NextStation = 255;  // the campaign is judged at once
}
