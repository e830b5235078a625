// SPDX-License-Identifier: MIT
#include "script/session/session_answers.h"

#include "script/session/story_session.h"

bool AnswerWaiting(StorySession& session, SessionAnswers& answers, bool shown) {
  // An answer may lead to another battle or map, so the loop runs until neither is waited for. If
  // none waits at entry, shown is returned unchanged.
  for (;;) {
    if (session.State() == SessionState::Battle) {
      shown = session.BattleEnded(answers.FightBattle(session.Enemy()));
    } else if (session.State() == SessionState::Map) {
      const std::optional<int> pick = answers.PickOnMap();
      shown = pick ? session.MapPicked(*pick) : session.MapLeft();
    } else {
      return shown;
    }
  }
}
