// SPDX-License-Identifier: MIT
#include "author/code_lines.h"

#include <algorithm>

#include "core/text_rules.h"
#include "script/compiler/line_cuts.h"
#include "script/interpreter/code_block.h"

namespace {

// Variables are tried in declaration order, not by where they stand in S. So whenever variable 0's
// name appears anywhere, the result is 0. -1 means no declared name was found.
int64_t FirstVariableIn(const StoryModel& model, std::u16string_view S) {
  for (size_t j = 0; j < model.Variables.size(); ++j) {
    if (FindText(S, model.Variables[j].S, 1, false) != -1) return static_cast<int64_t>(j);
  }
  return -1;
}

// An all-blank piece gives an empty view.
std::u16string_view Trimmed(std::u16string_view s) {
  const size_t from = s.find_first_not_of(u" \t");
  if (from == std::u16string_view::npos) return {};
  return s.substr(from, s.find_last_not_of(u" \t") - from + 1);
}

// Ё and ё lie outside the А–я range, so they are listed apart.
bool IsLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         (c >= u'А' && c <= u'я') || c == u'Ё' || c == u'ё';
}

// Digits may continue a name but never start one, because CollectUndeclared starts a word only at
// IsLetter.
bool IsNameChar(char16_t c) {
  return IsLetter(c) || (c >= u'0' && c <= u'9');
}

// Operator words are compared with their surrounding blanks trimmed. A keyword made only of blanks
// matches no word.
bool IsKeyword(const Keywords& ops, std::u16string_view word) {
  return std::any_of(ops.begin(), ops.end(), [&](const std::u16string& k) {
    const size_t from = k.find_first_not_of(u" \t");
    if (from == std::u16string::npos) return false;
    const size_t to = k.find_last_not_of(u" \t");
    return std::u16string_view(k).substr(from, to - from + 1) == word;
  });
}

// The words of S that stand where a variable is meant: not numbers (hexadecimal ones after
// "$" included), not words of the language, not a declared variable.
void CollectUndeclared(const StoryModel& model, std::u16string_view S,
                       std::vector<std::u16string>& out) {
  for (size_t i = 0; i < S.size();) {
    // A word starts only at a letter not preceded by a name character or "$". In "$1A", "12ab" or
    // "x1" nothing new starts, so hexadecimal digits and number suffixes are never taken for
    // names.
    if (!IsLetter(S[i]) || (i > 0 && (IsNameChar(S[i - 1]) || S[i - 1] == u'$'))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < S.size() && IsNameChar(S[end])) ++end;
    const std::u16string word(S.substr(i, end - i));
    i = end;
    const bool declared = std::any_of(model.Variables.begin(), model.Variables.end(),
                                      [&](const VInteger& v) { return v.S == word; });
    if (declared || IsKeyword(model.Operators, word)) continue;
    // A name repeated in the line is listed once.
    if (std::find(out.begin(), out.end(), word) == out.end()) out.push_back(word);
  }
}

// Only the line's first bad number is kept; later ones leave BadNumber as it is.
void CheckNumber(CodeLine& line, const std::u16string& text) {
  int32_t value = 0;
  if (!line.HasBadNumber && !TryStrToInt(text, value)) {
    line.HasBadNumber = true;
    line.BadNumber = text;
  }
}

// Stage A without running it: the number a condition compares with, cut as the interpreter
// cuts it. A comparison word missing from the line, or standing after its end mark, leaves a
// number that is no number.
void ReadCondition(const StoryModel& model, std::u16string_view S, CodeLine& line) {
  const Keywords& ops = model.Operators;
  for (const VInteger& v : model.Variables) {
    const int64_t d = FindText(S, v.S, 1, false);
    if (d == -1) continue;
    int32_t q = 0;
    int32_t c = 0;
    FindAndCheckIf(ops, q, c, S);
    const int64_t e = FirstOperator(ops, S, kw::ConditionEnd);
    // A variable found after the comparison word or the end mark is not the one compared, so the
    // next declared variable is tried. If no variable is found at all, no number is checked.
    if (e < d || c < d) continue;
    CheckNumber(line, CharsFromTo(S, int64_t{c} + 1, e - 2));
    return;
  }
}

// Stage B without running it.
void ReadAssignment(const StoryModel& model, std::u16string_view S, CodeLine& line) {
  const Keywords& ops = model.Operators;
  const int64_t a = FirstOperator(ops, S, kw::Assign);
  // A statement without the assign word assigns nothing, and no names or numbers are read from it.
  if (a == -1) return;
  const int64_t e = FirstOperator(ops, S, kw::StatementEnd);
  // The text before the assign word is where a variable is wanted.
  CollectUndeclared(model, CharsFromTo(S, 1, a - 1), line.Undeclared);
  const std::u16string assigned = CharsFromTo(S, a + 2, e - 1);
  const int64_t p = FirstOperator(ops, assigned, kw::Plus);
  const int64_t target = FirstVariableIn(model, S);
  if (p == -1) {
    CheckNumber(line, assigned);
  } else {
    const std::u16string left = CharsFromTo(assigned, 1, p - 1);
    const std::u16string right =
        CharsFromTo(assigned, p + 1, static_cast<int64_t>(assigned.size()));
    // The count before reading the left side shows whether that side added undeclared names. Such
    // a name is reported as undeclared rather than as a lost sum.
    const size_t undeclared = line.Undeclared.size();
    CollectUndeclared(model, left, line.Undeclared);
    // The interpreter finds no name in a piece of one character.
    if (target != -1 && undeclared == line.Undeclared.size() &&
        FirstVariableIn(model, left) == -1) {
      line.LostSum = true;
      const std::u16string_view name = Trimmed(left);
      // When the trimmed left piece is exactly a declared name, that name is kept for the
      // message's advice about the space.
      if (std::any_of(model.Variables.begin(), model.Variables.end(),
                      [&](const VInteger& v) { return !name.empty() && v.S == name; })) {
        line.LostSumName = name;
      }
    }
    // A right side without a variable must be a number; otherwise its words are checked as names.
    if (FirstVariableIn(model, right) == -1) {
      CheckNumber(line, right);
    } else {
      CollectUndeclared(model, right, line.Undeclared);
    }
  }
  // Only statements that mention variable 0 are read as jumps.
  if (target != 0) return;
  // "5" gives a known jump to 5. "-1" gives no jump. A non-number gives an unknown jump, which
  // ExitsOf in check_paths turns into Computed.
  if (p == -1) {
    int32_t value = -1;
    line.Known = TryStrToInt(assigned, value);
    line.Target = value;
    line.Jump = !line.Known || value != -1;  // -1 asks for no jump
  } else if (FirstVariableIn(model, CharsFromTo(assigned, p + 1,
                                                static_cast<int64_t>(assigned.size()))) == -1) {
    line.Jump = true;  // a variable plus a number: a block only the run knows
  }
}

// Stage C without running it.
void ReadSwitchOff(const StoryModel& model, std::u16string_view S, CodeLine& line) {
  const Keywords& ops = model.Operators;
  // The last operator word marks switching off. The empty check keeps size() - 1 from wrapping
  // around.
  if (ops.empty() || FirstOperator(ops, S, static_cast<int>(ops.size()) - 1) == -1) return;
  line.SwitchOff = true;
  // The block number sits between the block-number marks, and the choice sits in the first
  // parentheses.
  const std::u16string n = CharsFromTo(S, int64_t{FirstOperator(ops, S, kw::BlockNumberOpen)} + 1,
                                       int64_t{FirstOperator(ops, S, kw::BlockNumberClose)} - 1);
  const std::u16string k = GetStrInParenthesis(ops, S, 0);
  // Both numbers must parse for the range checks in CheckCode to run. Each number is still checked
  // on its own for a bad value.
  line.SwitchKnown = TryStrToInt(n, line.OffBlock) && TryStrToInt(k, line.OffChoice);
  CheckNumber(line, n);
  CheckNumber(line, k);
}

}  // namespace

// Gives one CodeLine per text line of the block, in order. A condition without its end mark stops
// the reading of that line. Otherwise the condition's names and number are read, and the
// assignment and switch-off are read from the text after the end mark.
std::vector<CodeLine> ReadCodeLines(const StoryModel& model, const TBlock& block) {
  std::vector<CodeLine> lines;
  const Keywords& ops = model.Operators;
  for (size_t i = 0; i < block.Text.size(); ++i) {
    const std::u16string& text = block.Text[i];
    CodeLine line;
    line.Text = i;
    std::u16string statement = text;
    if (FirstOperator(ops, text, kw::Condition) != -1) {
      line.Conditional = true;
      const int64_t e = FirstOperator(ops, text, kw::ConditionEnd);
      if (e == -1) {
        line.NeverRuns = true;
      } else {
        // Names are collected from the condition word up to just before the end mark.
        CollectUndeclared(model, CharsFromTo(text, FirstOperator(ops, text, kw::Condition), e - 1),
                          line.Undeclared);
        ReadCondition(model, text, line);
        // Without a condition word, the whole line is the statement.
        statement = CharsFromTo(text, e + 4, static_cast<int64_t>(text.size()));
      }
    }
    if (!line.NeverRuns) {
      ReadAssignment(model, statement, line);
      ReadSwitchOff(model, statement, line);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
