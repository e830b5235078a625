#pragma once

#include <cstdint>

#include "core/random_source.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "script/story_host.h"

inline constexpr int64_t kMaxQuietPasses = 20000000;

// Everything the block interpreter works on; the windows own these and hand them in.
struct InterpreterContext {
  StoryModel& Model;
  Campaign& Map;
  MapView& MapLabels;
  RandomSource& Rng;
  InterpreterHost& Host;
  const bool& AutoWinMode;
  // Passes in a row that show the reader nothing before a runaway that never repeats a state
  // is stopped anyway. The reader's ceiling lets any counter loop of a story end (it takes
  // seconds to reach); tools that try many stories set a lower one.
  int64_t MaxQuietPasses = kMaxQuietPasses;
};

// Resolves code, map, battle and game blocks until a page is current. false: present
// Blocks[CurrentBlock] now; true: present nothing (program closing, or another story started).
bool TranslateHigh(InterpreterContext& context);

// The target of the a-th offered (not switched off) choice of the current block, or
// CurrentBlock itself when there is none.
uint16_t SolveNextBlock(const StoryModel& model, int32_t a);

// Every story variable back to 0 (restart).
void ResetVariables(StoryModel& model);
