#include <filesystem>
#include <string>
#include <system_error>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/interpreter_steps.h"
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
  // The folder text is appended verbatim (it normally begins with a separator); a folder
  // that cannot be entered leaves the working directory as it is. The two are joined as
  // bytes: the story's own folder name need not be UTF-8 (an old archive's CP1251), and the
  // folder text may hold a lone surrogate; neither may stop the story with a conversion error.
  std::error_code ec;
  std::filesystem::path target = std::filesystem::current_path(ec);
  if (!ec) {
    const std::string text = U16ToUtf8(folder);
    target += std::filesystem::path(std::u8string(text.begin(), text.end()));
    std::filesystem::current_path(target, ec);
  }

  RestartNesting nesting(cx.Host);
  cx.Host.RestartStory();
  return true;
}
