// SPDX-License-Identifier: MIT
#include "script/interpreter/game_step.h"

#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/interpreter/story_steps.h"

InterpreterStep GameStep(InterpreterContext& cx) {
  // Only the step is built here; the caller loads that story and counts the starts with
  // CheckStoryRestarts.
  return InterpreterStep{InterpreterStep::Kind::Folder, RequireChoice(cx.Model, 0).S};
}

void CheckStoryRestarts(const StoryModel& model, int started, const std::u16string& folder) {
  // Starts numbered 0 to 15 pass; with the limit at 16, the start numbered 16, the seventeenth,
  // throws.
  if (started < kMaxStoryRestarts) return;
  throw StoryError("Блок " + std::to_string(model.CurrentBlock) +
                   " снова и снова запускает историю заново (папка «" + U16ToUtf8(folder) +
                   "»), не показав ни одной страницы: остановлено после " +
                   std::to_string(kMaxStoryRestarts) + " запусков подряд");
}
