// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Brent's cycle detection over the interpreter's quiet passes. Passes through code blocks
// are deterministic, so a whole state (block, variables, changes made to the story) seen
// twice proves a circle that can never end. Constant memory: one saved state.
class CircleDetector {
 public:
  struct State {
    int32_t Block = 0;
    uint64_t StoryChanges = 0;
    std::vector<int32_t> Values;
    bool operator==(const State&) const = default;
  };

  // True when the state repeats one of this run of passes.
  bool Repeats(const State& state) {
    if (saved_ && *saved_ == state) return true;
    if (++steps_ == power_) {
      saved_ = state;
      power_ *= 2;
      steps_ = 0;
    }
    return false;
  }
  // Something outside the state happened (a window, a random draw): start afresh.
  void Reset() {
    saved_.reset();
    power_ = 1;
    steps_ = 0;
  }

 private:
  std::optional<State> saved_;
  uint64_t power_ = 1;
  uint64_t steps_ = 0;
};
