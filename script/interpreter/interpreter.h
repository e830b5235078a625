// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "core/story_model.h"
#include "map/map_model.h"

inline constexpr int64_t kMaxQuietPasses = 20000000;
// How often a quiet run calls its watch, in passes (well under a millisecond of them, so that
// a window repaints in time even when each pass is slow; the watch looks at its clock then).
inline constexpr int64_t kQuietWatchInterval = int64_t{1} << 12;

// Passes so far, and the distinct blocks of the last few hundred, in order of number. It may
// throw a StoryError to stop the run.
using QuietWatchFunction = std::function<void(int64_t passes, const std::vector<int32_t>& blocks)>;

// Everything the block interpreter works on; the story session owns these and hands them in.
struct InterpreterContext {
  StoryModel& Model;
  Campaign& Map;
  MapView& MapLabels;
  RandomSource& Rng;
  const bool& AutoWinMode;
  // Passes in a row that show the reader nothing before a runaway that never repeats a state
  // is stopped anyway. The reader's ceiling lets any counter loop of a story end (it takes
  // seconds to reach); tools that try many stories set a lower one.
  int64_t MaxQuietPasses = kMaxQuietPasses;
  // Called every kQuietWatchInterval passes in a row that show the reader nothing: the window
  // stays responsive and stops a circle long before the ceiling. Empty: not called.
  QuietWatchFunction QuietWatch = {};
};

// Where the interpreter stops: what the reading needs next.
struct InterpreterStep {
  enum class Kind {
    Page,    // present Blocks[CurrentBlock] as it is
    Battle,  // a battle against Text (the battle block's title); answered by BattleOver
    Map,     // a pick on the campaign map; answered by MapClosed
    Folder,  // the story in the folder Text names (a game block), from its saved page
    Close,   // the program ends (the map was left without a pick)
  };
  Kind What = Kind::Page;
  std::u16string Text;
};

// Resolves code, map, battle and game blocks until one needs the reader or another story.
InterpreterStep TranslateHigh(InterpreterContext& context);

// The reader's answer to a Battle step: the first choice on a win, the second on a loss. Then
// TranslateHigh goes on.
void BattleOver(InterpreterContext& context, bool won);

// The reader's answer to a Map step, once the map is closed: a pick taken (AcceptPick) or none.
// A value is the next step at once; otherwise TranslateHigh goes on.
std::optional<InterpreterStep> MapClosed(InterpreterContext& context);

// The target of the a-th offered (not switched off) choice of the current block, or
// CurrentBlock itself when there is none.
uint16_t SolveNextBlock(const StoryModel& model, int32_t a);

// Every story variable back to 0 (restart).
void ResetVariables(StoryModel& model);
