#include "script/interpreter.h"

#include <string>

#include "core/story_error.h"
#include "script/code_block.h"
#include "script/interpreter_steps.h"
#include "script/story_steps.h"

namespace {

// Passes in a row that show the reader nothing (code blocks, battles won by AutoWinMode,
// judged campaigns) before a circle of blocks is taken for one that never ends. Counter
// loops through code blocks stay far below it.
constexpr int64_t kMaxQuietPasses = 100000;

}  // namespace

bool TranslateHigh(InterpreterContext& context) {
  StoryModel& model = context.Model;
  int64_t quietPasses = 0;
  while (model.Current().Format >= bfBattle) {
    if (++quietPasses > kMaxQuietPasses) {
      throw StoryError("Блоки истории ходят по кругу: " + std::to_string(kMaxQuietPasses) +
                       " переходов подряд без страницы, карты и битвы (остановлено на блоке " +
                       std::to_string(model.CurrentBlock) + ")");
    }
    bool windowShown = false;
    if (model.Current().Format == bfGame) return GameStep(context);
    if (model.Current().Format == bfCode) {
      const int32_t jump = EvaluateCodeBlock(model);
      if (jump != -1) {
        // The target is presented as it is, whatever its kind.
        GoToBlock(model, jump);
        return false;
      }
      FollowChoice(model, 0);
    }
    if (model.Current().Format == bfMap) {
      if (const auto result = CampaignTurn(context, windowShown)) return *result;
    }
    if (model.Current().Format == bfBattle) BattleHandOver(context, windowShown);
    if (windowShown) quietPasses = 0;
  }
  return false;
}

uint16_t SolveNextBlock(const StoryModel& model, int32_t a) {
  int32_t counted = 0;
  for (const SNumber& choice : model.Current().Next) {
    if (choice.D) continue;
    if (counted == a) return choice.N;
    ++counted;
  }
  return static_cast<uint16_t>(model.CurrentBlock);
}

void ResetVariables(StoryModel& model) {
  for (VInteger& variable : model.Variables) variable.N = 0;
}
