// SPDX-License-Identifier: MIT
#include "script/interpreter/code_block.h"

#include <string>

#include "core/int_math.h"
#include "core/text_rules.h"
#include "script/compiler/line_cuts.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/story_steps.h"

namespace {

// The first variable (table order) whose name occurs anywhere in S, or -1.
int64_t FirstVariableIn(StoryModel& model, std::u16string_view S) {
  for (size_t j = 0; j < model.Variables.size(); ++j) {
    if (CheckVariable(model, S, static_cast<int64_t>(j)) != -1) return static_cast<int64_t>(j);
  }
  return -1;
}

// Stage A. Returns whether the condition of line i holds; if so the line (and Text[i])
// becomes the statement after the condition end mark.
bool ConditionHolds(StoryModel& model, size_t i, std::u16string& line) {
  const Keywords& ops = model.Operators;
  int32_t q = 0;
  int32_t outcome = 1;
  int32_t c = 0;
  int64_t e = -1;
  for (size_t j = 0; j < model.Variables.size(); ++j) {
    const int64_t d = CheckVariable(model, line, static_cast<int64_t>(j));
    if (d == -1) continue;
    FindAndCheckIf(ops, q, c, line);
    e = FirstOperator(ops, line, kw::ConditionEnd);
    // The name must not begin after the comparison mark or the condition end mark.
    if (e < d || c < d) {
      q = 0;
      continue;
    }
    // The character just before the condition end mark is not part of the number.
    int32_t number = StrToInt(CharsFromTo(line, int64_t{c} + 1, e - 2));
    if (q == 4 || q == 5) {
      q = 3;
      number = WrapAdd(number, -1);
    }
    const int32_t value = model.Variables[j].N;
    outcome = value == number ? 1 : (value < number ? 2 : 3);
    break;
  }
  if (q != outcome) return false;
  line = CharsFromTo(line, e + 4, static_cast<int64_t>(line.size()));
  std::u16string& stored = model.Current().Text[i];
  if (stored != line) {
    ++model.StoryChanges;
    model.Touch(static_cast<size_t>(model.CurrentBlock));
  }
  stored = line;
  return true;
}

// Stage B: one target variable, the first whose name occurs in the line; a number, a
// variable plus a number, or the sum of two variables. Assigning variable 0 a number (or a
// variable plus a number) requests a jump.
void Assign(StoryModel& model, std::u16string_view line, int32_t& CurrentBlockbuf) {
  const Keywords& ops = model.Operators;
  const int64_t a = FirstOperator(ops, line, kw::Assign);
  if (a == -1) return;
  const int64_t target = FirstVariableIn(model, line);
  if (target == -1) return;
  const int64_t e = FirstOperator(ops, line, kw::StatementEnd);
  const std::u16string assigned = CharsFromTo(line, a + 2, e - 1);
  const int64_t p = FirstOperator(ops, assigned, kw::Plus);
  VInteger& var = model.Variables[static_cast<size_t>(target)];
  if (p == -1) {
    var.N = StrToInt(assigned);
    if (target == 0) CurrentBlockbuf = var.N;
    return;
  }
  const std::u16string left = CharsFromTo(assigned, 1, p - 1);
  const std::u16string right = CharsFromTo(assigned, p + 1, static_cast<int64_t>(assigned.size()));
  const int64_t k = FirstVariableIn(model, left);
  if (k == -1) return;
  const int64_t l = FirstVariableIn(model, right);
  const int32_t base = model.Variables[static_cast<size_t>(k)].N;
  if (l != -1) {
    var.N = WrapAdd(base, model.Variables[static_cast<size_t>(l)].N);
    return;
  }
  var.N = WrapAdd(base, StrToInt(right));
  if (target == 0) CurrentBlockbuf = var.N;
}

// Stage C: "name[n] ... (k)" switches choice k of block n off.
void SwitchOff(StoryModel& model, std::u16string_view line) {
  const Keywords& ops = model.Operators;
  if (ops.empty()) return;
  if (FirstOperator(ops, line, static_cast<int>(ops.size()) - 1) == -1) return;
  const int32_t n = GetNumBlock(ops, line);
  const int32_t k = StrToInt(GetStrInParenthesis(ops, line, 0));
  RequireBlock(model, n, "в нём выключает выбор");
  TBlock& block = model.Blocks[static_cast<size_t>(n)];
  if (k >= 0 && static_cast<size_t>(k) < block.Next.size() &&
      !block.Next[static_cast<size_t>(k)].D) {
    ++model.StoryChanges;
    model.Touch(static_cast<size_t>(n));
  }
  block.Disable(k);
}

}  // namespace

void FindAndCheckIf(const Keywords& Operators, int32_t& q, int32_t& c, std::u16string_view S) {
  for (int32_t row = 1; row <= 5; ++row) {
    const int found = FirstOperator(Operators, S, LogicArray[static_cast<size_t>(row)].Keyword);
    if (found == -1) continue;
    q = row;
    c = found + LogicArray[static_cast<size_t>(row)].Offset;
  }
}

int32_t EvaluateCodeBlock(StoryModel& model) {
  int32_t CurrentBlockbuf = -1;
  const size_t count = model.Current().Text.size();
  for (size_t i = 0; i < count; ++i) {
    std::u16string line = model.Current().Text[i];
    if (FirstOperator(model.Operators, line, kw::Condition) != -1 &&
        !ConditionHolds(model, i, line)) {
      continue;
    }
    Assign(model, line, CurrentBlockbuf);
    SwitchOff(model, line);
  }
  return CurrentBlockbuf;
}
