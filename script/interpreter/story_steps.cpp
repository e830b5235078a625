// SPDX-License-Identifier: MIT
#include "script/interpreter/story_steps.h"

#include <string>

#include "core/story_error.h"

// Returns at once when block n exists. Otherwise the message joins MissingBlockMessage's text, the
// caller's wording and the current block's number, so the reader sees which block points to the
// missing one.
void RequireBlock(const StoryModel& model, int64_t n, const char* how) {
  if (model.HasBlock(n)) return;
  throw StoryError(MissingBlockMessage(n, model.Blocks.size()) + ": " + how + " блок " +
                   std::to_string(model.CurrentBlock));
}

const SNumber& RequireChoice(const StoryModel& model, int k) {
  const TBlock& block = model.Current();
  // k is range-checked before the cast, so a negative k cannot become a huge index. The message
  // counts choices from 1.
  if (k < 0 || static_cast<size_t>(k) >= block.Next.size()) {
    throw StoryError("Блоку " + std::to_string(model.CurrentBlock) + " нужен выбор " +
                     std::to_string(k + 1) +
                     ", а выборов у него: " + std::to_string(block.Next.size()));
  }
  return block.Next[static_cast<size_t>(k)];
}

void GoToBlock(StoryModel& model, int64_t n) {
  // The check comes first, so a missing target leaves CurrentBlock unchanged.
  RequireBlock(model, n);
  model.CurrentBlock = static_cast<int32_t>(n);
}

void FollowChoice(StoryModel& model, int k) {
  GoToBlock(model, RequireChoice(model, k).N);
}
