// SPDX-License-Identifier: MIT
// Numbers that lead out of the story, and the choices each kind of block follows.
#include "author/check_numbers.h"

#include <algorithm>
#include <string>

#include "author/code_lines.h"
#include "author/story_finding.h"
#include "author/story_lines.h"
#include "core/text_rules.h"

namespace {

std::string Num(int64_t n) {
  return std::to_string(n);
}

// What each choice of a block means to the reader, by the block's kind.
std::string ChoiceRole(uint8_t format, size_t j) {
  // Choice 0 of a battle is the victory branch and every later index is defeat. For a map, 0 is
  // the battle, 1 is victory and any later index is defeat. Every other kind gets the code
  // wording, since plain and logic blocks never reach this call.
  if (format == bfBattle) return j == 0 ? "при победе в битве" : "при поражении в битве";
  if (format == bfMap) {
    return j == 0 ? "на битву за район карты"
                  : (j == 1 ? "при победе в походе" : "при поражении в походе");
  }
  return "после кода";
}

// How many choices a kind of block follows, and what the author is told when it has fewer.
struct Needed {
  size_t Count;
  const char* Why;
};

// Kinds outside battle, map and game get Count 0, so the size check in CheckChoices can never fire
// for them.
Needed NeededChoices(uint8_t format) {
  switch (format) {
    case bfBattle:
      return {2, "битве нужны два выбора: при победе и при поражении"};
    case bfMap:
      return {3, "карте нужны три выбора: битва, победа и поражение"};
    case bfGame:
      return {1, "блоку-игре нужен выбор с папкой истории"};
    default:
      return {0, ""};
  }
}

// Game blocks skip the range loop because their choice holds a story folder, not a block number.
// The limit, minimum-count and dice checks still apply to every kind.
void CheckChoices(const CompiledStory& story, int64_t b, Findings& out) {
  const StoryModel& model = story.Model;
  const TBlock& block = model.Blocks[static_cast<size_t>(b)];
  const size_t count = model.Blocks.size();
  if (block.Format != bfGame) {
    for (size_t j = 0; j < block.Next.size(); ++j) {
      const SNumber& choice = block.Next[j];
      // Targets 0 through count-1 are blocks of this story. With 4 blocks, a choice to 4 or above
      // is reported.
      if (choice.N < count) continue;
      // Plain and logic blocks name the choice by its own text, and other kinds by what its
      // position means.
      const std::string role = block.Format == bfPlain || block.Format == bfLogic
                                   ? "выбор «" + U16ToUtf8(choice.S) + "»"
                                   : ChoiceRole(block.Format, j);
      // Points the finding at the j-th written choice line of block b, not at the block's first
      // line.
      const size_t line = NthKindLine(story, b, kw::Choice, j);
      Report(out, story, "story.pas", line, Severity::Error,
             "блок " + Num(b) + ": " + role + " ведёт в блок " +
                 ChoiceTargetText(story, line, choice.N) + ", которого нет в истории (блоков " +
                 Num(static_cast<int64_t>(count)) + ")");
    }
  }
  // Asking for the choice line at index kMaxChoices finds the first written choice past the limit.
  // One warning there covers it and all later ones; kNoLine means none was written.
  if (const size_t dropped = NthKindLine(story, b, kw::Choice, kMaxChoices); dropped != kNoLine) {
    Report(out, story, "story.pas", dropped, Severity::Warning,
           "у блока " + Num(b) + " уже пять выборов: этот и следующие пропадут");
  }
  const Needed needed = NeededChoices(block.Format);
  if (block.Next.size() < needed.Count) {
    Report(out, story, "story.pas", FirstLineOf(story, b), Severity::Error,
           "блок " + Num(b) + ": " + needed.Why + ", а их " +
               Num(static_cast<int64_t>(block.Next.size())));
  }
  // Title holds the enemy's dice as digits. An empty title is not reported, and "348" is reported
  // because of the 8.
  if (block.Format == bfBattle && !block.Title.empty() &&
      std::any_of(block.Title.begin(), block.Title.end(),
                  [](char16_t c) { return c < u'1' || c > u'7'; })) {
    Report(out, story, "story.pas", LastKindLine(story, b, kw::BattleMark), Severity::Error,
           "блок " + Num(b) + ": кости противника «" + U16ToUtf8(block.Title) +
               "» могут быть только цифрами от 1 до 7");
  }
}

// Each CodeLine flag becomes a finding at the line's place in story.pas. alwaysJumps records
// whether some line jumps to a known block without a condition.
void CheckCode(const CompiledStory& story, int64_t b, Findings& out) {
  const StoryModel& model = story.Model;
  const TBlock& block = model.Blocks[static_cast<size_t>(b)];
  const int64_t count = static_cast<int64_t>(model.Blocks.size());
  bool alwaysJumps = false;
  for (const CodeLine& line : ReadCodeLines(model, block)) {
    // Maps the line's index within the block's Text to its line number in the source file.
    const size_t at = TextLineOf(story, b, line.Text);
    if (line.NeverRuns) {
      Report(out, story, "story.pas", at, Severity::Warning,
             "в условии нет его конца, слова " + WordName(story, kw::ConditionEnd) +
                 ": строка никогда не выполнится");
    }
    for (const std::u16string& name : line.Undeclared) {
      Report(out, story, "story.pas", at, Severity::Error,
             "переменная «" + U16ToUtf8(name) + "» не объявлена");
    }
    if (line.LostSum) {
      Report(out, story, "story.pas", at, Severity::Warning,
             "слева от " + WordName(story, kw::Plus) +
                 " нет переменной, и строка ничего не присвоит" +
                 (line.LostSumName.empty()
                      ? std::string()
                      : "; имя «" + U16ToUtf8(line.LostSumName) +
                            "» в одну букву находится, только если рядом с ним стоит пробел"));
    }
    if (line.HasBadNumber) {
      Report(out, story, "story.pas", at, Severity::Error,
             (line.BadNumber.empty()
                  ? std::string("на месте числа ничего нет (так бывает, когда в строке нет "
                                "ни одного слова сравнения из operators.txt)")
                  : "«" + U16ToUtf8(line.BadNumber) + "» не целое число") +
                 ": блок " + Num(b) + " остановится здесь с ошибкой");
    }
    // The range -1 through count-1 passes, since -1 is the no-jump value. With 10 blocks, 10 or -2
    // is reported.
    if (line.Jump && line.Known && (line.Target < -1 || line.Target >= count)) {
      Report(out, story, "story.pas", at, Severity::Error,
             "переход в блок " + Num(line.Target) + ", которого нет в истории (блоков " +
                 Num(count) + ")");
    }
    // A known unconditional jump counts even when its target was just reported as out of range.
    if (line.Jump && line.Known && !line.Conditional) alwaysJumps = true;
    if (line.SwitchOff && line.SwitchKnown) {
      if (line.OffBlock < 0 || line.OffBlock >= count) {
        Report(out, story, "story.pas", at, Severity::Error,
               "выбор выключается в блоке " + Num(line.OffBlock) +
                   ", которого нет в истории (блоков " + Num(count) + ")");
      } else if (line.OffChoice < 0 ||
                 static_cast<size_t>(line.OffChoice) >=
                     model.Blocks[static_cast<size_t>(line.OffBlock)].Next.size()) {
        Report(out, story, "story.pas", at, Severity::Warning,
               "у блока " + Num(line.OffBlock) + " нет выбора " + Num(line.OffChoice) +
                   " (счёт с 0): выключать нечего");
      }
    }
  }
  // Conditional or computed jumps do not count, so such a block still needs a choice to fall back
  // on.
  if (block.Next.empty() && !alwaysJumps) {
    Report(out, story, "story.pas", FirstLineOf(story, b), Severity::Error,
           "блок кода " + Num(b) + " без перехода и без выбора: идти после него некуда");
  }
}

}  // namespace

// The first loop checks every block's choices and reads the lines of code blocks. The second loop
// looks at the block each map's first choice leads to.
void CheckNumbers(const CompiledStory& story, Findings& out) {
  const StoryModel& model = story.Model;
  for (size_t b = 0; b < model.Blocks.size(); ++b) {
    const int64_t n = static_cast<int64_t>(b);
    CheckChoices(story, n, out);
    if (model.Blocks[b].Format == bfCode) CheckCode(story, n, out);
  }
  // The map turns its first choice's block into the battle for the region picked.
  for (size_t b = 0; b < model.Blocks.size(); ++b) {
    const TBlock& block = model.Blocks[b];
    // Maps without choices or with an out-of-range first target are skipped, because CheckChoices
    // already reported them.
    if (block.Format != bfMap || block.Next.empty() || !model.HasBlock(block.Next[0].N)) continue;
    const TBlock& battle = model.Blocks[block.Next[0].N];
    // The target's own kind is not checked; whatever block a map sends to is fought as a battle
    // and needs its victory and defeat choices.
    if (battle.Next.size() < 2) {
      Report(out, story, "story.pas", NthKindLine(story, static_cast<int64_t>(b), kw::Choice, 0),
             Severity::Error,
             "карта ведёт на битву в блок " + Num(block.Next[0].N) +
                 ", а ему нужны два выбора: при победе и при поражении");
    }
  }
}
