/*
 * Restarts the story from a game block in the folder named by the block's first choice. It refuses
 * once kMaxRestartDepth restarts are already nested in the host. RestartNesting raises
 * host.RestartDepth while RestartStory runs and lowers it when that call returns or throws. Only
 * restarts that start one another without returning are counted.
 */
#include "script/game_step.h"

#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/story_steps.h"

namespace {

// Counts the restart for as long as it runs, also when it fails.
class RestartNesting {
 public:
  explicit RestartNesting(InterpreterHost& host) : host_(host) { ++host_.RestartDepth; }
  ~RestartNesting() { --host_.RestartDepth; }
  RestartNesting(const RestartNesting&) = delete;
  RestartNesting& operator=(const RestartNesting&) = delete;

 private:
  InterpreterHost& host_;
};

}  // namespace

bool GameStep(InterpreterContext& cx) {
  const std::u16string folder = RequireChoice(cx.Model, 0).S;
  if (cx.Host.RestartDepth >= kMaxRestartDepth) {
    throw StoryError("Блок " + std::to_string(cx.Model.CurrentBlock) +
                     " снова и снова запускает историю заново (папка «" + U16ToUtf8(folder) +
                     "»), не показав ни одной страницы: остановлено после " +
                     std::to_string(kMaxRestartDepth) + " запусков подряд");
  }
  RestartNesting nesting(cx.Host);
  cx.Host.RestartStory(folder);
  return true;
}
