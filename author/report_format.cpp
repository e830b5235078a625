// SPDX-License-Identifier: MIT
#include "author/report_format.h"

#include <algorithm>
#include <cstdio>

#include "core/text_rules.h"

namespace {

// A block of the top folder prints as its bare number, and a sub-folder's block as
// "folder/number": block 7 under "well" prints as "well/7".
std::string Name(const BlockKey& key) {
  return key.Folder.empty() ? std::to_string(key.Block)
                            : key.Folder + "/" + std::to_string(key.Block);
}

// Falls back to the bare block name when no title was recorded or the recorded title is empty, so
// an untitled page never shows empty quotes.
std::string Titled(const PlaytestReport& report, const BlockKey& key) {
  const auto it = report.Titles.find(key);
  if (it == report.Titles.end() || it->second.empty()) return "блок " + Name(key);
  return "блок " + Name(key) + " «" + U16ToUtf8(it->second) + "»";
}

// Prints one decimal place. A whole of zero gives 0.0% rather than dividing by zero. For example,
// 1 won of 3 fought prints 33.3%.
std::string Percent(uint64_t part, uint64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
  return text;
}

// Where the readings began, so that a story resumed from a forgotten save.txt is noticed.
std::string StartsAt(const PlaytestReport& report) {
  // An explicit start block overrides save.txt entirely, so it is reported first and the save
  // state is not looked at.
  if (report.From >= 0) {
    return "Начало прочтений: блок " + std::to_string(report.From) +
           " (--from), все переменные 0; save.txt не читался\n";
  }
  std::string out = report.SaveFound ? "Начало прочтений: страница из save.txt"
                                     : "Начало прочтений: начало истории (save.txt пуст)";
  if (report.FirstPage) out += ", " + Titled(report, *report.FirstPage);
  return out + "\n";
}

// Play returns an empty string, so battles that were really fought add no line to the report.
std::string BattleAnswers(BattleMode mode) {
  switch (mode) {
    case BattleMode::Win:
      return "Битвы не играются: читатель всегда побеждает (--battles win)\n";
    case BattleMode::Lose:
      return "Битвы не играются: читатель всегда проигрывает (--battles lose)\n";
    case BattleMode::Both:
      return "Битвы не играются: победа или поражение наугад (--battles both)\n";
    case BattleMode::Play:
      break;
  }
  return {};
}

// "замечание", "замечания" or "замечаний", as Russian counts n of them.
std::string RemarkWord(size_t n) {
  // The 11–14 check must come before the last-digit checks. 11 ends in 1 but takes "замечаний",
  // while 21 takes "замечание" and 23 takes "замечания".
  const size_t tens = n % 100;
  const size_t ones = n % 10;
  if (tens >= 11 && tens <= 14) return "замечаний";
  if (ones == 1) return "замечание";
  if (ones >= 2 && ones <= 4) return "замечания";
  return "замечаний";
}

}  // namespace

// Only the first kShownFindings findings are printed in full, and any beyond that are summed up in
// a single count line.
std::string FormatFindings(const Findings& findings) {
  std::string out;
  const size_t shown = std::min(findings.size(), kShownFindings);
  for (size_t i = 0; i < shown; ++i) {
    const Finding& f = findings[i];
    out += f.File + ":" + std::to_string(f.Line) + ": " +
           (f.Level == Severity::Error ? "ошибка: " : "предупреждение: ") + f.Message + "\n";
  }
  // shown never exceeds size, so this subtraction cannot wrap. With 25 findings and 20 shown, rest
  // is 5.
  if (const size_t rest = findings.size() - shown; rest > 0) {
    out += "… и ещё " + std::to_string(rest) + " " + RemarkWord(rest) + "\n";
  }
  return out;
}

std::string FindingsSummary(const Findings& findings) {
  const auto errors = std::count_if(findings.begin(), findings.end(),
                                    [](const Finding& f) { return f.Level == Severity::Error; });
  // Every finding whose level is not Error is counted as a warning.
  const auto warnings = static_cast<long>(findings.size()) - errors;
  return "ошибок: " + std::to_string(errors) + ", предупреждений: " + std::to_string(warnings);
}

std::string FormatPlaytest(const PlaytestReport& report) {
  std::string out = "Прочтений: " + std::to_string(report.Runs) +
                    ", зерно: " + std::to_string(report.Seed) + "\n";
  out += StartsAt(report) + BattleAnswers(report.BattleAnswers);

  out += "\nКонцовки:\n";
  if (report.Endings.empty()) out += "  ни одна не достигнута\n";
  for (const auto& [key, n] : report.Endings) {
    out += "  " + Titled(report, key) + ": " + std::to_string(n) + "\n";
  }
  // The map-closed and cut-off lines appear only when their counts are nonzero, so they never
  // print as zero.
  if (report.MapClosed > 0) {
    out +=
        "  карта закрыта без выбора (программа закрывается): " + std::to_string(report.MapClosed) +
        "\n";
  }
  if (report.CutOff > 0) {
    out += "  не закончились за отведённое число выборов: " + std::to_string(report.CutOff) + "\n";
  }

  out += "\nОшибки:\n";
  if (report.Errors.empty()) out += "  нет\n";
  for (const auto& [message, error] : report.Errors) {
    out += "  " + message + "\n    раз: " + std::to_string(error.Count);
    out += ", впервые в прочтении ";
    out += std::to_string(error.FirstRun);
    // When the path was cut, the ellipsis marks that the listed blocks are only the last
    // kPlaytestTrail before the error, not the whole reading.
    out += error.PathCut ? "; путь (последние " + std::to_string(kPlaytestTrail) + " блоков): …"
                         : std::string("; путь:");
    for (const BlockKey& key : error.Path) out += ' ' + Name(key);
    out += "\n";
  }

  out += "\nБитвы:\n";
  if (report.Battles.empty()) out += "  не было\n";
  for (const auto& [key, tally] : report.Battles) {
    out += "  блок " + Name(key) + ": побед " + std::to_string(tally.Won) + " из " +
           std::to_string(tally.Fought) + " (" + Percent(tally.Won, tally.Fought) + ")\n";
  }

  out += "\nПосещения блоков:\n";
  for (const auto& [key, n] : report.Hits) {
    out += "  " + Name(key) + ": " + std::to_string(n) + "\n";
  }

  // Lists the counted blocks that no reading hit, in folder and block order.
  const std::vector<BlockKey> never = report.NeverReached();
  out += "\nНи разу не достигнуты:";
  if (never.empty()) out += " таких нет";
  for (const BlockKey& key : never) out += ' ' + Name(key);
  out += "\n";
  return out;
}
