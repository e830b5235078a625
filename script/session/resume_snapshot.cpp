// SPDX-License-Identifier: MIT
#include "script/session/resume_snapshot.h"

#include <algorithm>
#include <string_view>

#include "core/story_error.h"

namespace {

// FNV-1a, 64 bits.
class Fingerprint {
 public:
  // Feeds the eight bytes of v lowest first, so the hash does not depend on the machine's byte
  // order.
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Add(std::u16string_view s) {
    // The length goes in first, so ("ab","c") and ("a","bc") hash differently. Every count below
    // comes before its items for the same reason.
    Add(s.size());
    for (const char16_t c : s) Add(static_cast<uint64_t>(c));
  }
  uint64_t Value() const { return h_; }

 private:
  void Byte(uint8_t b) {
    h_ ^= b;
    h_ *= 1099511628211ULL;
  }
  uint64_t h_ = 14695981039346656037ULL;
};

}  // namespace

uint64_t StoryFingerprint(const StoryModel& model) {
  Fingerprint f;
  f.Add(model.Variables.size());
  for (const VInteger& v : model.Variables) f.Add(v.S);
  f.Add(model.Blocks.size());
  for (const TBlock& b : model.Blocks) {
    f.Add(b.Format);
    // Passed through uint16 so a negative score hashes by its 16-bit pattern, zero-extended rather
    // than sign-extended.
    f.Add(static_cast<uint16_t>(b.BattleScore));
    f.Add(b.Image);
    f.Add(b.Title);
    f.Add(b.Sound);
    f.Add(b.Text.size());
    for (const std::u16string& line : b.Text) f.Add(line);
    f.Add(b.Next.size());
    for (const SNumber& n : b.Next) {
      f.Add(n.S);
      f.Add(n.N);
      f.Add(n.D);
    }
  }
  return f.Value();
}

ReadingState ReadingOf(const StoryModel& model, const std::vector<TBlock>& compiled,
                       const Campaign& campaign) {
  ReadingState s = ModelState(model);
  // With equal counts, only touched blocks are compared, and sorting puts Changed in block order.
  // Otherwise every block is compared, and blocks past compiled's end always count as changed.
  if (model.Blocks.size() == compiled.size()) {
    // Only the blocks noted as touched can differ.
    std::vector<uint32_t> touched = model.Touched;
    std::sort(touched.begin(), touched.end());
    for (const uint32_t i : touched) {
      if (i >= compiled.size() || model.Blocks[i] == compiled[i]) continue;
      s.Changed.emplace_back(i, model.Blocks[i]);
    }
  } else {
    for (size_t i = 0; i < model.Blocks.size(); ++i) {
      if (i < compiled.size() && model.Blocks[i] == compiled[i]) continue;
      s.Changed.emplace_back(static_cast<uint32_t>(i), model.Blocks[i]);
    }
  }
  s.Campaign = ProgressOf(campaign);
  return s;
}

void PutReading(const ReadingState& state, uint64_t story, StoryModel& model,
                const std::vector<TBlock>& compiled, Campaign& campaign, MapView& view) {
  if (state.Story != story || state.Values.size() != model.Variables.size()) {
    throw StoryError(
        "Страницу нельзя восстановить: история изменилась с тех пор, как её сохранили.");
  }
  // Every block number is checked before ApplyProgress and before the blocks are reset, so these
  // failures leave the model and the campaign as they were.
  if (state.CurrentBlock < 0 || static_cast<size_t>(state.CurrentBlock) >= compiled.size()) {
    throw StoryError(MissingBlockMessage(state.CurrentBlock, compiled.size()));
  }
  for (const auto& [n, block] : state.Changed) {
    if (n >= compiled.size()) throw StoryError(MissingBlockMessage(n, compiled.size()));
  }
  ApplyProgress(campaign, view, state.Campaign);  // checks the regions before changing any

  // Resetting to compiled: with equal counts, only the touched blocks are copied back; otherwise
  // the whole list is replaced.
  if (model.Blocks.size() == compiled.size()) {
    // Only the touched blocks differ from the compiled ones: a long story is not copied.
    for (const uint32_t n : model.Touched) {
      if (n < compiled.size()) model.Blocks[n] = compiled[n];
    }
  } else {
    model.Blocks = compiled;
  }
  // Touched is rebuilt from Changed alone, so a later ReadingOf compares exactly the restored
  // blocks.
  model.ForgetTouched();
  for (const auto& [n, block] : state.Changed) {
    model.Blocks[n] = block;
    model.Touch(n);
  }
  PutModelState(state, model);
}
