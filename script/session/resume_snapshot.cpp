#include "script/session/resume_snapshot.h"

#include <string_view>

#include "core/story_error.h"

namespace {

bool SameChoices(const std::vector<SNumber>& a, const std::vector<SNumber>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].S != b[i].S || a[i].N != b[i].N || a[i].D != b[i].D) return false;
  }
  return true;
}

bool SameBlock(const TBlock& a, const TBlock& b) {
  return a.Format == b.Format && a.BattleScore == b.BattleScore && a.Image == b.Image &&
         a.Title == b.Title && a.Sound == b.Sound && a.Text == b.Text &&
         SameChoices(a.Next, b.Next);
}

// FNV-1a, 64 bits.
class Fingerprint {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Add(std::u16string_view s) {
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

ResumeSnapshot TakeSnapshot(const StoryModel& model, const std::vector<TBlock>& compiled,
                            const Campaign& campaign) {
  ResumeSnapshot s;
  s.CurrentBlock = model.CurrentBlock;
  s.Values.reserve(model.Variables.size());
  for (const VInteger& v : model.Variables) s.Values.push_back(v.N);
  s.ScoreMan = model.ScoreMan;
  s.ScoreBot = model.ScoreBot;
  s.CurrImage = model.CurrImage;
  s.CurrSound = model.CurrSound;
  s.StoryChanges = model.StoryChanges;
  for (size_t i = 0; i < model.Blocks.size(); ++i) {
    if (i < compiled.size() && SameBlock(model.Blocks[i], compiled[i])) continue;
    s.Changed.emplace_back(static_cast<uint32_t>(i), model.Blocks[i]);
  }
  s.Campaign = ProgressOf(campaign);
  return s;
}

bool SameState(const ResumeSnapshot& a, const ResumeSnapshot& b) {
  if (a.Folder != b.Folder || a.Story != b.Story || a.CurrentBlock != b.CurrentBlock ||
      a.Values != b.Values || a.ScoreMan != b.ScoreMan || a.ScoreBot != b.ScoreBot ||
      a.CurrImage != b.CurrImage || a.CurrSound != b.CurrSound ||
      a.StoryChanges != b.StoryChanges || !(a.Campaign == b.Campaign) ||
      a.Changed.size() != b.Changed.size()) {
    return false;
  }
  for (size_t i = 0; i < a.Changed.size(); ++i) {
    if (a.Changed[i].first != b.Changed[i].first ||
        !SameBlock(a.Changed[i].second, b.Changed[i].second)) {
      return false;
    }
  }
  return true;
}

void ApplySnapshot(const ResumeSnapshot& snapshot, uint64_t story, StoryModel& model,
                   const std::vector<TBlock>& compiled, Campaign& campaign, MapView& view) {
  if (snapshot.Story != story || snapshot.Values.size() != model.Variables.size()) {
    throw StoryError(
        "Страницу нельзя восстановить: история изменилась с тех пор, как её сохранили.");
  }
  if (snapshot.CurrentBlock < 0 || static_cast<size_t>(snapshot.CurrentBlock) >= compiled.size()) {
    throw StoryError(MissingBlockMessage(snapshot.CurrentBlock, compiled.size()));
  }
  for (const auto& [n, block] : snapshot.Changed) {
    if (n >= compiled.size()) throw StoryError(MissingBlockMessage(n, compiled.size()));
  }
  ApplyProgress(campaign, view, snapshot.Campaign);  // checks the regions before changing any

  model.Blocks = compiled;
  for (const auto& [n, block] : snapshot.Changed) model.Blocks[n] = block;
  for (size_t i = 0; i < model.Variables.size(); ++i) model.Variables[i].N = snapshot.Values[i];
  model.CurrentBlock = snapshot.CurrentBlock;
  model.ScoreMan = snapshot.ScoreMan;
  model.ScoreBot = snapshot.ScoreBot;
  model.CurrImage = snapshot.CurrImage;
  model.CurrSound = snapshot.CurrSound;
  model.StoryChanges = snapshot.StoryChanges;
}
