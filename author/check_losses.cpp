// SPDX-License-Identifier: MIT
// Lines that compile without a word but lose what the author wrote: text beside the text
// mark, prose in code, a title or variable given twice, a comparison the language lacks, a
// head start no battle uses, a number a game block ignores, a file cut short.
#include "author/check_losses.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "author/story_finding.h"
#include "author/story_lines.h"
#include "core/text_rules.h"
#include "script/compiler/line_cuts.h"
#include "script/interpreter/code_block.h"

namespace {

std::u16string_view Trimmed(std::u16string_view s) {
  const size_t from = s.find_first_not_of(u" \t\r");
  if (from == std::u16string_view::npos) return {};
  return s.substr(from, s.find_last_not_of(u" \t\r") - from + 1);
}

std::string Word(const Keywords& ops, int k) {
  return k >= 0 && static_cast<size_t>(k) < ops.size() ? U16ToUtf8(ops[static_cast<size_t>(k)])
                                                       : std::string();
}

// The text of a block starts on the line after its text mark: anything written after the
// mark on its own line is never shown.
void CheckTextMarkLines(const CompiledStory& story, Findings& out) {
  const Keywords& ops = story.Model.Operators;
  for (const CompileReport::TextBody& body : story.Report.TextBodies) {
    const std::u16string& line = story.Model.Story[body.Start];
    const int mark = FirstOperator(ops, line, kw::TextStart);
    if (mark == -1) continue;
    std::u16string_view rest = std::u16string_view(line).substr(
        std::min(line.size(), static_cast<size_t>(mark - 1) + ops[kw::TextStart].size()));
    rest = Trimmed(rest);
    const std::u16string_view open = Trimmed(ops[kw::ArgOpen]);
    if (!open.empty() && rest.substr(0, open.size()) == open)
      rest = Trimmed(rest.substr(open.size()));
    while (!rest.empty() && rest.front() == u'\'') rest = Trimmed(rest.substr(1));
    if (rest.empty() || rest.front() == u'{' || rest.substr(0, 2) == u"//") continue;
    Report(out, story, "story.pas", body.Start, Severity::Error,
           "текст на строке со словом " + WordName(story, kw::TextStart) + " не попадёт на " +
               "страницу блока " + std::to_string(body.Block) +
               ": текст начинается со следующей строки и идёт до строки «');»: " +
               Quoted(story, body.Start));
  }
}

// A second title replaces the first; a second text goes on after the first.
void CheckRepeats(const CompiledStory& story, int64_t b, Findings& out) {
  const size_t first = NthKindLine(story, b, kw::Title, 0);
  for (size_t n = 1;; ++n) {
    const size_t again = NthKindLine(story, b, kw::Title, n);
    if (again == kNoLine) break;
    Report(out, story, "story.pas", again, Severity::Warning,
           "заголовок блока " + std::to_string(b) + " уже задан на строке " +
               std::to_string(first + 1) + ": этот заменит его, прежний пропадёт");
  }
  const std::vector<size_t>& texts = story.TextsOfBlock[static_cast<size_t>(b)];
  for (size_t n = 1; n < texts.size(); ++n) {
    Report(out, story, "story.pas", story.Report.TextBodies[texts[n]].Start, Severity::Warning,
           "текст блока " + std::to_string(b) + " уже задан на строке " +
               std::to_string(story.Report.TextBodies[texts[0]].Start + 1) +
               ": этот не заменит его, а допишется после");
  }
}

// A line of a code block that neither assigns, nor tests, nor switches a choice off is never
// shown to anyone; "<>" is no comparison of the language.
void CheckCodeText(const CompiledStory& story, int64_t b, Findings& out) {
  const StoryModel& model = story.Model;
  const Keywords& ops = model.Operators;
  const TBlock& block = model.Blocks[static_cast<size_t>(b)];
  const int blockArray = static_cast<int>(ops.size()) - 1;
  const std::u16string notEqual = ops[kw::Less] + ops[kw::Greater];
  for (size_t t = 0; t < block.Text.size(); ++t) {
    const std::u16string& text = block.Text[t];
    const std::u16string_view trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed.front() == u'{' || trimmed.substr(0, 2) == u"//") continue;
    const size_t at = TextLineOf(story, b, t);
    const int condition = FirstOperator(ops, text, kw::Condition);
    if (condition == -1 && !HasOperator(ops, text, kw::Assign) &&
        !HasOperator(ops, text, blockArray)) {
      Report(out, story, "story.pas", at, Severity::Warning,
             "в блоке кода эта строка ничего не делает и нигде не покажется (в ней нет ни " +
                 WordName(story, kw::Assign) + ", ни " + WordName(story, kw::Condition) +
                 "): " + Quoted(story, at));
      continue;
    }
    if (condition == -1 || ops[kw::Less].empty() || ops[kw::Greater].empty()) continue;
    const int end = FirstOperator(ops, text, kw::ConditionEnd);
    const std::u16string_view test =
        std::u16string_view(text).substr(0, end == -1 ? text.size() : static_cast<size_t>(end - 1));
    if (test.find(notEqual) == std::u16string_view::npos) continue;
    int32_t q = 0;
    int32_t c = 0;
    FindAndCheckIf(ops, q, c, text);
    const std::string taken =
        q >= 1 && q <= 5 ? Word(ops, LogicArray[static_cast<size_t>(q)].Keyword) : "";
    Report(out, story, "story.pas", at, Severity::Error,
           "в языке этой истории нет сравнения «" + U16ToUtf8(notEqual) +
               "» (не равно): условие прочтётся как «" + taken +
               "» и сработает не так, как написано; напишите два условия, с «" +
               Word(ops, kw::Less) + "» и с «" + Word(ops, kw::Greater) + "»");
  }
}

// A head start sets the scores from -5 to 5; 7 and above leave them; the number is kept in
// 16 bits.
void CheckBattleScore(const CompiledStory& story, int64_t b, Findings& out) {
  const size_t line = LastKindLine(story, b, kw::BattleScore);
  if (line == kNoLine) return;
  const Keywords& ops = story.Model.Operators;
  int32_t written = 0;
  if (!TryStrToInt(GetStrInParenthesis(ops, story.Model.Story[line], 0), written)) return;
  if (written >= -5 && written <= 7) return;
  const int16_t kept = story.Model.Blocks[static_cast<size_t>(b)].BattleScore;
  std::string effect;
  if (kept != written) effect = "число хранится в 16 битах и станет " + std::to_string(kept) + "; ";
  if (kept >= 7) {
    effect += "счёт битвы останется прежним, как при 7";
  } else if (kept >= 1) {
    effect += "счёт станет " + std::to_string(kept) + ":0, и первая же проверка даст победу";
  } else {
    effect += "счёт станет 0:" + std::to_string(-int32_t{kept}) +
              (kept <= -6 ? ", и первая же проверка даст поражение" : "");
  }
  Report(out, story, "story.pas", line, Severity::Warning,
         "фора битвы " + std::to_string(written) + " вне -5..7 (1..5 — очки ваши, 0..-5 — " +
             "противника, 7 — оставить счёт): " + effect);
}

// A game block's number is not a page: the story of the folder opens at its own saved page.
void CheckGameReturn(const CompiledStory& story, int64_t b, Findings& out) {
  const TBlock& block = story.Model.Blocks[static_cast<size_t>(b)];
  if (block.Format != bfGame || block.Next.empty()) return;
  const size_t line = NthKindLine(story, b, kw::Choice, 0);
  if (line == kNoLine || block.Next[0].N == 0) return;
  Report(out, story, "story.pas", line, Severity::Warning,
         "число " + ChoiceTargetText(story, line, block.Next[0].N) +
             " в выборе блока-игры ничего не значит: история папки «" + U16ToUtf8(block.Next[0].S) +
             "» откроется на своей сохранённой странице (из её save.txt — там, где читатель "
             "был в последний раз; без save.txt — на блоке 0)");
}

// Of two variables of one name, the code only ever finds the first.
void CheckDeclarations(const CompiledStory& story, Findings& out) {
  const CompileReport& r = story.Report;
  const std::vector<VInteger>& vars = story.Model.Variables;
  if (r.Header == kNoLine) return;
  for (const size_t line : r.Declarations) {
    const size_t k = line - r.Header;
    if (k >= vars.size() || vars[k].S.empty()) continue;
    for (size_t j = 2; j < k; ++j) {
      if (vars[j].S != vars[k].S) continue;
      Report(out, story, "story.pas", line, Severity::Warning,
             "переменная «" + U16ToUtf8(vars[k].S) + "» уже объявлена на строке " +
                 std::to_string(r.Header + j + 1) +
                 ": код найдёт только ту, первую, а эта не изменится никогда");
      break;
    }
  }
}

// The story ends with "end."; without it the file was most likely cut short.
void CheckFileEnd(const CompiledStory& story, Findings& out) {
  const Keywords& ops = story.Model.Operators;
  const std::vector<std::u16string>& lines = story.Model.Story;
  const std::u16string end = std::u16string(Trimmed(ops[3])) + std::u16string(Trimmed(ops[10]));
  if (Trimmed(ops[3]).empty() || lines.empty()) return;
  for (const std::u16string& line : lines) {
    if (Trimmed(line) == end) return;
  }
  Report(out, story, "story.pas", lines.size() - 1, Severity::Warning,
         "история не кончается строкой «" + U16ToUtf8(end) +
             "»: возможно, файл обрезан; проверьте, что последние блоки на месте");
}

}  // namespace

void CheckLosses(const CompiledStory& story, Findings& out) {
  const StoryModel& model = story.Model;
  if (model.Story.empty() || model.Operators.size() < static_cast<size_t>(kw::MinimumCount) ||
      story.Report.BlockCount == kNoLine) {
    return;
  }
  CheckTextMarkLines(story, out);
  CheckDeclarations(story, out);
  CheckFileEnd(story, out);
  for (size_t b = 0; b < model.Blocks.size() && b < story.TextsOfBlock.size(); ++b) {
    const int64_t n = static_cast<int64_t>(b);
    CheckRepeats(story, n, out);
    CheckBattleScore(story, n, out);
    CheckGameReturn(story, n, out);
    if (model.Blocks[b].Format == bfCode) CheckCodeText(story, n, out);
  }
}
