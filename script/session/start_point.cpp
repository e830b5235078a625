// SPDX-License-Identifier: MIT
#include "script/session/start_point.h"

#include "core/story_error.h"
#include "core/text_rules.h"

namespace {

// Variables 0 and 1 are the current block and Level, which the player keeps itself.
constexpr size_t kFirstStoryVariable = kLevelVariable + 1;

// The story variable of that name; Level is one too, the current block none.
size_t Named(const StoryModel& model, const std::u16string& name) {
  // Zero serves as "not found": variable 0 is the current block, which a start never sets by name.
  // Level is matched by name before the search. The search starts after Level and returns the
  // first match.
  if (name == u"Level") return kLevelVariable;
  for (size_t v = kFirstStoryVariable; v < model.Variables.size(); ++v) {
    if (model.Variables[v].S == name) return v;
  }
  return 0;
}

}  // namespace

std::string StartProblem(const StoryModel& model, const StartPoint& start) {
  if (!model.HasBlock(start.Block)) {
    // With no blocks at all the message still gives the range as 0 to 0.
    return "начать с блока " + std::to_string(start.Block) + " нельзя: в истории блоки от 0 до " +
           std::to_string(model.Blocks.empty() ? 0 : model.Blocks.size() - 1);
  }
  for (const auto& [name, value] : start.Values) {
    // Only the first unknown name is reported, together with every name the story does know.
    if (Named(model, name) != 0) continue;
    std::string known;
    for (size_t v = kFirstStoryVariable; v < model.Variables.size(); ++v) {
      known += (known.empty() ? "" : ", ") + U16ToUtf8(model.Variables[v].S);
    }
    return "переменной «" + U16ToUtf8(name) + "» в истории нет" +
           (known.empty() ? std::string(" (в ней нет ни одной переменной)")
                          : " (есть: Level, " + known + ")");
  }
  return {};
}

void PutStart(const StartPoint& start, StoryModel& model) {
  const std::string problem = StartProblem(model, start);
  if (!problem.empty()) throw StoryError("Историю не открыть так: " + problem);
  // The check comes first, so a bad start throws before anything changes. Then every variable, the
  // first two included, is set to 0, and only then are the given ones set.
  for (VInteger& v : model.Variables) v.N = 0;
  for (const auto& [name, value] : start.Values) {
    model.Variables.at(Named(model, name)).N = value;
  }
  model.CurrentBlock = static_cast<int32_t>(start.Block);
  model.CurrImage.clear();
  model.CurrSound.clear();
}
