// SPDX-License-Identifier: MIT
#include "script/compiler/body_rules.h"

#include <string>

#include "core/text_rules.h"
#include "script/compiler/element_rules.h"
#include "script/compiler/line_cuts.h"

namespace {

// The fixed end of a text body; it is not a keyword.
constexpr std::u16string_view kTextBodyEnd = u"');";

// "('text', target)": the text runs from two characters after the argument-open mark to
// two before the last separator; the target from the last separator to the next
// argument-close mark.
void AddChoice(const Keywords& ops, std::u16string_view L, TBlock& block) {
  const int64_t u = FindOperator(ops, L, kw::ArgOpen, 1, false);
  int64_t v = 0;
  for (int found = FindOperator(ops, L, kw::Separator, v + 1, false); found != -1;
       found = FindOperator(ops, L, kw::Separator, v + 1, false)) {
    v = found;
  }
  std::u16string text = CharsFromTo(L, u + 2, v - 2);
  const int64_t w = FindOperator(ops, L, kw::ArgClose, v, false);
  const int32_t target = StrToInt(CharsFromTo(L, v + 1, w - 1));
  block.AddNext(text, target, false);
}

// The lines after a text-start line, up to the first one that begins with "');" or the end
// of the story. Returns the end line, kNone when the story ended first.
size_t AddTextBody(const StoryModel& model, size_t i, TBlock* block) {
  for (size_t k = i + 1; k < model.Story.size(); ++k) {
    const std::u16string& line = model.Story[k];
    if (Substring(line, 1, 3) == kTextBodyEnd) return k;
    if (block) block->AddText(model.Operators, line, true);
  }
  return CompileReport::kNone;
}

// Rule A. Returns true when one of the first seven kind keywords settled the line.
bool ApplyBlockLine(CompileContext& cx, size_t i) {
  StoryModel& model = cx.Model;
  const Keywords& ops = model.Operators;
  const std::u16string& L = model.Story[i];
  const int32_t NB = GetNumBlock(ops, L);
  TBlock* block = model.HasBlock(NB) ? &model.Blocks[static_cast<size_t>(NB)] : nullptr;
  CompileReport::BlockLine* note = nullptr;
  if (cx.Report) {
    note = &cx.Report->BlockLines.emplace_back();
    *note = CompileReport::BlockLine{i, NB, 0, {}, block != nullptr};
  }
  // Whether the line holds keyword k; the report learns the kind that settled the line, or
  // the marks of the second group it carried.
  auto kind = [&](int k) {
    if (!HasOperator(ops, L, k)) return false;
    if (note) note->Kind = k;
    return true;
  };
  auto mark = [&](int k) {
    if (!HasOperator(ops, L, k)) return false;
    if (note) note->Marks.push_back(k);
    return true;
  };

  if (kind(kw::LogicBlock)) {
    if (block) block->Logic();
  } else if (kind(kw::Choice)) {
    if (block) AddChoice(ops, L, *block);
  } else if (kind(kw::Picture)) {
    if (block) block->SetImage(GetStrInParenthesis(ops, L, 1));
  } else if (kind(kw::TextStart)) {
    const size_t end = AddTextBody(model, i, block);
    if (cx.Report) cx.Report->TextBodies.push_back(CompileReport::TextBody{i, NB, end});
  } else if (kind(kw::Title)) {
    if (block) block->AddTitle(GetStrInParenthesis(ops, L, 1));
  } else if (kind(kw::BattleScore)) {
    if (block) block->SetBattleScore(StrToInt(GetStrInParenthesis(ops, L, 0)));
  } else if (kind(kw::BattleMark)) {
    if (block) block->Battle(GetStrInParenthesis(ops, L, 1));
  } else {
    if (mark(kw::MapBlock) && block) block->Map();
    if (mark(kw::CodeBlock) && block) block->Code();
    if (mark(kw::GameBlock) && block) block->Game();
    if (mark(kw::SoundMark) && block) block->Sound = GetStrInParenthesis(ops, L, 1);
    return false;
  }
  return true;
}

}  // namespace

void ApplyBodyLine(CompileContext& cx, size_t i) {
  const Keywords& ops = cx.Model.Operators;
  const std::u16string& L = cx.Model.Story[i];
  const bool blockLine = FindOperator(ops, L, static_cast<int>(ops.size()) - 1, 1, false) != -1;
  if (blockLine && ApplyBlockLine(cx, i)) return;
  ApplyElementRules(cx, L);
}
