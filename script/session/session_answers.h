// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

class StorySession;

// Whoever answers the battles and map picks a story session waits for at once: a tool's
// simulated reader, a test's script. The reading window answers each wait later, when its
// battle or map window closes, and takes the answer to the session itself.
class SessionAnswers {
 public:
  virtual ~SessionAnswers() = default;
  // The battle against the enemy text; whether the reader won.
  virtual bool FightBattle(const std::u16string& enemy) = 0;
  // A region picked on the map (one PickAllowed takes); none when it is left without a pick.
  virtual std::optional<int> PickOnMap() = 0;
};

// Answers what the session waits for until it waits for a choice on a page, or for nothing.
// `shown` is what the action before returned; the result is whether a page came at last.
bool AnswerWaiting(StorySession& session, SessionAnswers& answers, bool shown);
