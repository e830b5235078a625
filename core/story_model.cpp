// SPDX-License-Identifier: MIT
#include "core/story_model.h"

#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"

// With M set, a line holding the Paragraph keyword becomes an empty line followed by that line
// with its first three characters turned into spaces. Any other line is added unchanged.
void TBlock::AddText(const Keywords& Operators, const std::u16string& S, bool M) {
  if (M && FindOperator(Operators, S, kw::Paragraph, 1, false) != -1) {
    std::u16string line = S;
    for (size_t k = 0; k < 3 && k < line.size(); ++k) line[k] = u' ';
    Text.emplace_back();
    Text.push_back(std::move(line));
    return;
  }
  Text.push_back(S);
}

void TBlock::AddNext(const std::u16string& S, int64_t Number, bool Dis) {
  // Choices past kMaxChoices are dropped without notice. The number is kept in 16 bits, so 70000
  // becomes 4464.
  if (Next.size() >= kMaxChoices) return;
  Next.push_back(SNumber{S, static_cast<uint16_t>(static_cast<uint64_t>(Number)), Dis});
}

// Leaves the block empty and plain, with N as its battle score.
void TBlock::Init(int32_t N) {
  Image.clear();
  Title.clear();
  Sound.clear();
  Text.clear();
  Next.clear();
  Format = bfPlain;
  SetBattleScore(N);
}

// An index outside the choices is ignored.
void TBlock::Disable(int64_t i) {
  if (i >= 0 && i < static_cast<int64_t>(Next.size())) Next[static_cast<size_t>(i)].D = true;
}

void TElement::Init() {
  Picture.clear();
  Height = Width = Left = Top = -1;
  Smode = 0;
  Color = -1;
}

// The non-const overload goes through the const one, so both check the number and throw the same
// error.
TBlock& StoryModel::BlockAt(int64_t n) {
  return const_cast<TBlock&>(static_cast<const StoryModel&>(*this).BlockAt(n));
}

std::string MissingBlockMessage(int64_t n, size_t blockCount) {
  return "Блока " + std::to_string(n) +
         " нет в истории (в ней блоков: " + std::to_string(blockCount) + ")";
}

std::string MissingSavedPageMessage(int64_t n, size_t blockCount) {
  return MissingBlockMessage(n, blockCount) +
         ": на нём остановилось чтение в save.txt. «Начать заново» начнёт историю сначала.";
}

void StoryModel::Touch(size_t n) {
  // The marks are rebuilt from Touched whenever the block count changes. Touched stays the record,
  // and the marks only make the duplicate check quick.
  if (touchedMark_.size() != Blocks.size()) {
    touchedMark_.assign(Blocks.size(), 0);
    for (const uint32_t t : Touched) {
      if (t < touchedMark_.size()) touchedMark_[t] = 1;
    }
  }
  // A block number beyond the blocks, or one already marked, is ignored, so Touched lists each
  // block once, in the order first touched.
  if (n >= touchedMark_.size() || touchedMark_[n] != 0) return;
  touchedMark_[n] = 1;
  Touched.push_back(static_cast<uint32_t>(n));
}

const TBlock& StoryModel::BlockAt(int64_t n) const {
  if (!HasBlock(n)) throw StoryError(MissingBlockMessage(n, Blocks.size()));
  return Blocks[static_cast<size_t>(n)];
}

int CheckVariable(StoryModel& model, std::u16string_view S, int64_t j) {
  if (j < 0 || j >= static_cast<int64_t>(model.Variables.size())) {
    throw StoryError("Переменной " + std::to_string(j) + " нет в истории");
  }
  const std::u16string& name = model.Variables[static_cast<size_t>(j)].S;
  // The name is also left in the Scratch keyword slot, when the table has one, which is where the
  // save reader's matches leave it.
  if (model.Operators.size() > kw::Scratch) model.Operators[kw::Scratch] = name;
  return FindText(S, name, 1, false);
}

int CheckVariable(StoryModel& model, int64_t i, int64_t j) {
  const TBlock& block = model.Current();
  // A line number outside the current block is a StoryError naming the block and the line, not an
  // out-of-range read.
  if (i < 0 || i >= static_cast<int64_t>(block.Text.size())) {
    throw StoryError("В блоке " + std::to_string(model.CurrentBlock) + " нет строки " +
                     std::to_string(i));
  }
  return CheckVariable(model, block.Text[static_cast<size_t>(i)], j);
}
