// SPDX-License-Identifier: MIT
// operators.txt: enough lines, no empty word that a rule looks for, no word hidden inside
// another that its rule tests first.
#include "author/check_keywords.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "author/story_finding.h"
#include "core/text_file.h"
#include "core/text_rules.h"

namespace {

// The lines no rule ever looks up (37 is overwritten before every use).
constexpr std::array<int, 13> kUnused{1, 3, 9, 11, 12, 14, 15, 17, 18, 19, 24, 37, 39};

bool LookedUp(int k) {
  for (const int u : kUnused) {
    if (u == k) return false;
  }
  return true;
}

std::string Word(const std::vector<std::u16string>& words, int k) {
  return "слово " + std::to_string(k) + " «" + U16ToUtf8(words[static_cast<size_t>(k)]) + "»";
}

bool Contains(const std::vector<std::u16string>& words, int outer, int inner) {
  const std::u16string& a = words[static_cast<size_t>(outer)];
  const std::u16string& b = words[static_cast<size_t>(inner)];
  return !b.empty() && a.find(b) != std::u16string::npos;
}

}  // namespace

void CheckKeywords(const CompiledStory& story, Findings& out) {
  const std::filesystem::path file = story.Folder / "operators.txt";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (story.ErrorFile == "operators.txt") return;  // the failed compile has said it
    const std::string missing = MissingFile(story, "operators.txt");
    Report(out, story, "operators.txt", CompileReport::kNone, Severity::Error,
           (missing.empty() ? std::string("файла operators.txt нет") : missing) +
               ": у языка истории нет ни одного слова");
    return;
  }
  std::vector<std::u16string> words;
  try {
    FileToText(file.string(), words);
  } catch (const StoryError& e) {
    if (story.ErrorFile == "operators.txt") return;  // the failed compile has said it
    Report(out, story, "operators.txt", CompileReport::kNone, Severity::Error,
           "файл operators.txt не прочитать (" + InRussian(e.what()) +
               "): у языка истории нет ни одного слова");
    return;
  }
  const int lines = static_cast<int>(words.size());
  if (lines < kw::MinimumCount) {
    Report(out, story, "operators.txt", lines == 0 ? 0 : static_cast<size_t>(lines - 1),
           Severity::Error,
           "строк в файле: " + std::to_string(lines) + ", а нужно не меньше 62: " +
               (lines == 61 ? std::string("слово 61 не найдётся")
                            : "слова с " + std::to_string(lines) + " по 61 не найдутся") +
               " никогда");
  }
  words.resize(std::max<size_t>(words.size(), kw::MinimumCount));
  for (int k = 0; k < kw::MinimumCount && k < lines; ++k) {
    if (LookedUp(k) && words[static_cast<size_t>(k)].empty()) {
      Report(out, story, "operators.txt", static_cast<size_t>(k), Severity::Error,
             "слово " + std::to_string(k) + " пустое: правило с ним никогда не сработает");
    }
  }

  // Block kinds: the first word found decides, so a later word that holds an earlier one is
  // never reached.
  const std::array<int, 7> firstWins{kw::LogicBlock, kw::Choice,      kw::Picture,   kw::TextStart,
                                     kw::Title,      kw::BattleScore, kw::BattleMark};
  for (size_t i = 0; i < firstWins.size(); ++i) {
    for (size_t j = i + 1; j < firstWins.size(); ++j) {
      if (!Contains(words, firstWins[j], firstWins[i])) continue;
      Report(out, story, "operators.txt", static_cast<size_t>(firstWins[j]), Severity::Error,
             Word(words, firstWins[j]) + " содержит " + Word(words, firstWins[i]) +
                 ", которое проверяется раньше: строки со словом " + std::to_string(firstWins[j]) +
                 " поймёт правило слова " + std::to_string(firstWins[i]));
    }
  }
  // Comparisons and the map, code and game marks: the last word found decides, so an earlier
  // word that holds a later one never does.
  for (const std::vector<int>& lastWins :
       {std::vector<int>{kw::Equal, kw::Less, kw::Greater, kw::AtLeast, kw::AtLeast2},
        std::vector<int>{kw::MapBlock, kw::CodeBlock, kw::GameBlock}}) {
    for (size_t i = 0; i < lastWins.size(); ++i) {
      for (size_t j = i + 1; j < lastWins.size(); ++j) {
        if (!Contains(words, lastWins[i], lastWins[j])) continue;
        Report(out, story, "operators.txt", static_cast<size_t>(lastWins[i]), Severity::Error,
               Word(words, lastWins[i]) + " содержит " + Word(words, lastWins[j]) +
                   ", которое проверяется позже и побеждает: слово " + std::to_string(lastWins[i]) +
                   " не сработает никогда");
      }
    }
  }
}
