// SPDX-License-Identifier: MIT
#include "script/interpreter/interpreter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/story_error.h"
#include "script/interpreter/battle_hand_over.h"
#include "script/interpreter/campaign_turn.h"
#include "script/interpreter/circle_detector.h"
#include "script/interpreter/code_block.h"
#include "script/interpreter/game_step.h"
#include "script/interpreter/story_steps.h"

namespace {

// Takes everything a code pass reads or changes: the current block, the StoryChanges counter
// (shortened lines, switched-off choices) and each variable's value in table order.
CircleDetector::State StateOf(const StoryModel& model) {
  CircleDetector::State state{model.CurrentBlock, model.StoryChanges, {}};
  state.Values.reserve(model.Variables.size());
  for (const VInteger& v : model.Variables) state.Values.push_back(v.N);
  return state;
}

// Collects the blocks of the last passes before each call of the watch: those of a circle.
class QuietBlocks {
 public:
  // Runs once per quiet pass. On each multiple of kQuietWatchInterval it hands the sorted blocks
  // to the watch and clears them. Between calls, only the last kSampled passes record, up to
  // kNamed distinct blocks, so the watch sees the blocks still circling. Example: with an interval
  // of 4096, passes 3585 to 4095 record and pass 4096 calls the watch.
  void Pass(const InterpreterContext& context, int64_t passes, int32_t block) {
    constexpr int64_t kSampled = 512;
    constexpr size_t kNamed = 12;
    const int64_t phase = passes % kQuietWatchInterval;
    if (phase == 0) {
      std::sort(blocks_.begin(), blocks_.end());
      context.QuietWatch(passes, blocks_);
      blocks_.clear();
    } else if (phase > kQuietWatchInterval - kSampled && blocks_.size() < kNamed &&
               std::find(blocks_.begin(), blocks_.end(), block) == blocks_.end()) {
      blocks_.push_back(block);
    }
  }

 private:
  std::vector<int32_t> blocks_;
};

}  // namespace

InterpreterStep TranslateHigh(InterpreterContext& context) {
  StoryModel& model = context.Model;
  int64_t quietPasses = 0;
  CircleDetector circle;
  QuietBlocks quiet;
  while (model.Current().Format >= bfBattle) {
    if (model.Current().Format == bfMap) {
      circle.Reset();  // the campaign draws at random
    } else if (circle.Repeats(StateOf(model))) {
      throw StoryError(
          "Блоки истории ходят по кругу и никогда не дойдут до страницы, карты или "
          "битвы (остановлено на блоке " +
          std::to_string(model.CurrentBlock) + ")");
    }
    // This ceiling catches runs whose state never repeats, such as a counter that keeps climbing.
    // It counts every pass, map passes included, and is never reset within one call.
    if (++quietPasses > context.MaxQuietPasses) {
      throw StoryError("Блоки истории ходят по кругу: " + std::to_string(context.MaxQuietPasses) +
                       " переходов подряд без страницы, карты и битвы (остановлено на блоке " +
                       std::to_string(model.CurrentBlock) + ")");
    }
    if (context.QuietWatch) quiet.Pass(context, quietPasses, model.CurrentBlock);
    if (model.Current().Format == bfGame) return GameStep(context);
    if (model.Current().Format == bfCode) {
      const int32_t jump = EvaluateCodeBlock(model);
      if (jump != -1) {
        // The target is presented as it is, whatever its kind.
        GoToBlock(model, jump);
        return InterpreterStep{};
      }
      // With no jump, the first offered choice is followed, and the checks below may handle the
      // new map or battle block in this same pass.
      FollowChoice(model, 0);
    }
    if (model.Current().Format == bfMap) {
      // With no step, CampaignTurn has made another block current, which the battle check and the
      // next pass look at.
      if (auto step = CampaignTurn(context)) return *step;
    }
    if (model.Current().Format == bfBattle) {
      if (auto step = BattleHandOver(context)) return *step;
    }
  }
  return InterpreterStep{};
}

// Only choices with D clear are counted. With D = {false, true, false}, a=1 gives the third
// choice's target. When a is out of range, the current block is returned.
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
