// SPDX-License-Identifier: MIT
#include "script/interpreter/interpreter.h"

#include <string>

#include "core/story_error.h"
#include "script/interpreter/battle_hand_over.h"
#include "script/interpreter/campaign_turn.h"
#include "script/interpreter/circle_detector.h"
#include "script/interpreter/code_block.h"
#include "script/interpreter/game_step.h"
#include "script/interpreter/story_steps.h"

namespace {

CircleDetector::State StateOf(const StoryModel& model) {
  CircleDetector::State state{model.CurrentBlock, model.StoryChanges, {}};
  state.Values.reserve(model.Variables.size());
  for (const VInteger& v : model.Variables) state.Values.push_back(v.N);
  return state;
}

}  // namespace

InterpreterStep TranslateHigh(InterpreterContext& context) {
  StoryModel& model = context.Model;
  int64_t quietPasses = 0;
  CircleDetector circle;
  while (model.Current().Format >= bfBattle) {
    if (model.Current().Format == bfMap) {
      circle.Reset();  // the campaign draws at random
    } else if (circle.Repeats(StateOf(model))) {
      throw StoryError(
          "Блоки истории ходят по кругу и никогда не дойдут до страницы, карты или "
          "битвы (остановлено на блоке " +
          std::to_string(model.CurrentBlock) + ")");
    }
    if (++quietPasses > context.MaxQuietPasses) {
      throw StoryError("Блоки истории ходят по кругу: " + std::to_string(context.MaxQuietPasses) +
                       " переходов подряд без страницы, карты и битвы (остановлено на блоке " +
                       std::to_string(model.CurrentBlock) + ")");
    }
    if (model.Current().Format == bfGame) return GameStep(context);
    if (model.Current().Format == bfCode) {
      const int32_t jump = EvaluateCodeBlock(model);
      if (jump != -1) {
        // The target is presented as it is, whatever its kind.
        GoToBlock(model, jump);
        return InterpreterStep{};
      }
      FollowChoice(model, 0);
    }
    if (model.Current().Format == bfMap) {
      if (auto step = CampaignTurn(context)) return *step;
    }
    if (model.Current().Format == bfBattle) {
      if (auto step = BattleHandOver(context)) return *step;
    }
  }
  return InterpreterStep{};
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
