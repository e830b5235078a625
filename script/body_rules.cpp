#include "script/body_rules.h"

#include <string>

#include "core/text_rules.h"
#include "script/element_rules.h"
#include "script/parser.h"

namespace {

// The fixed end of a text body; it is not a keyword.
constexpr std::u16string_view kTextBodyEnd = u"');";

bool Has(const Keywords& Operators, std::u16string_view S, int n) {
  return FindOperator(Operators, S, n, 1, false) != -1;
}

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
// of the story.
void AddTextBody(const StoryModel& model, size_t i, TBlock& block) {
  for (size_t k = i + 1; k < model.Story.size(); ++k) {
    const std::u16string& line = model.Story[k];
    if (Substring(line, 1, 3) == kTextBodyEnd) return;
    block.AddText(model.Operators, line, true);
  }
}

// Rule A. Returns true when one of the first seven kind keywords settled the line.
bool ApplyBlockLine(CompileContext& cx, size_t i) {
  StoryModel& model = cx.Model;
  const Keywords& ops = model.Operators;
  const std::u16string& L = model.Story[i];
  const int32_t NB = GetNumBlock(ops, L);
  TBlock* block = model.HasBlock(NB) ? &model.Blocks[static_cast<size_t>(NB)] : nullptr;

  if (Has(ops, L, kw::LogicBlock)) {
    if (block) block->Logic();
  } else if (Has(ops, L, kw::Choice)) {
    if (block) AddChoice(ops, L, *block);
  } else if (Has(ops, L, kw::Picture)) {
    if (block) block->SetImage(GetStrInParenthesis(ops, L, 1));
  } else if (Has(ops, L, kw::TextStart)) {
    if (block) AddTextBody(model, i, *block);
  } else if (Has(ops, L, kw::Title)) {
    if (block) block->AddTitle(GetStrInParenthesis(ops, L, 1));
  } else if (Has(ops, L, kw::BattleScore)) {
    if (block) block->SetBattleScore(StrToInt(GetStrInParenthesis(ops, L, 0)));
  } else if (Has(ops, L, kw::BattleMark)) {
    if (block) block->Battle(GetStrInParenthesis(ops, L, 1));
  } else {
    if (block && Has(ops, L, kw::MapBlock)) block->Map();
    if (block && Has(ops, L, kw::CodeBlock)) block->Code();
    if (block && Has(ops, L, kw::GameBlock)) block->Game();
    if (block && Has(ops, L, kw::SoundMark)) block->Sound = GetStrInParenthesis(ops, L, 1);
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
