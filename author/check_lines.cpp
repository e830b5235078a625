// SPDX-License-Identifier: MIT
// Lines of story.pas that the compiler skips or cannot finish.
#include "author/check_lines.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "author/story_finding.h"
#include "author/story_lines.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"

namespace {

// Returns the view without leading and trailing spaces, tabs and carriage returns; a line of only
// those gives an empty view, e.g. u"  end. \r" becomes u"end.".
std::u16string_view Trimmed(std::u16string_view s) {
  const size_t from = s.find_first_not_of(u" \t\r");
  if (from == std::u16string_view::npos) return {};
  return s.substr(from, s.find_last_not_of(u" \t\r") - from + 1);
}

// Blank lines, Pascal comments and the "begin"/"end." frame (keywords 1 and 3) are meant to
// be skipped.
bool MeantToSkip(const Keywords& ops, std::u16string_view line) {
  std::u16string_view t = Trimmed(line);
  if (t.empty() || t.front() == u'{' || t.substr(0, 2) == u"//" || t.substr(0, 2) == u"(*") {
    return true;
  }
  while (!t.empty() && (t.back() == u'.' || t.back() == u';')) t.remove_suffix(1);
  // Trailing dots and semicolons are already stripped, so "end." and "end;" both match a keyword 3
  // of "end". A blank keyword is passed over, or a line of only "." or ";" would match it; the
  // size test keeps a short keyword list from being read past its end.
  for (const int frame : {1, 3}) {
    if (ops.size() > static_cast<size_t>(frame) && !Trimmed(ops[frame]).empty() &&
        Trimmed(ops[frame]) == t) {
      return true;
    }
  }
  return false;
}

// Marks every line a rule took, and reports the block and element lines that name nothing
// the story has.
std::vector<bool> UsedLines(const CompiledStory& story, Findings& out) {
  // Report line numbers here are 0-based indices into the story's lines; messages show i + 1 where
  // they name a line to the author.
  const CompileReport& r = story.Report;
  const size_t count = story.Model.Story.size();
  std::vector<bool> used(count, false);
  // Lines past the end of the story are ignored, so a report entry with a stray line number cannot
  // write outside `used`.
  auto mark = [&](size_t line) {
    if (line < count) used[line] = true;
  };
  std::vector<bool> text(count, false);
  for (const CompileReport::TextBody& body : r.TextBodies) {
    for (size_t i = body.Start + 1; i < count && i <= body.End; ++i) text[i] = used[i] = true;
  }
  for (const CompileReport::BlockLine& line : r.BlockLines) {
    // A line of text that names a block is a code block's switch-off line; the code check
    // tells what it switches.
    if (!line.InStory && !text[line.Line]) {
      Report(out, story, "story.pas", line.Line, Severity::Error,
             "блока " + std::to_string(line.Block) + " нет в истории (блоков " +
                 std::to_string(story.Model.Blocks.size()) +
                 "), строка ничего не меняет: " + Quoted(story, line.Line));
      // Marked once reported, so the unmatched-line pass in CheckLines does not report it a second
      // time.
      mark(line.Line);
    } else if (line.Kind != 0 || !line.Marks.empty()) {
      mark(line.Line);
    }
  }
  for (const CompileReport::ElementLine& line : r.ElementLines) {
    // Element lines inside a text body are left to the text, like block lines above.
    if ((line.Element < 0 || line.Element >= kElementCount) && !text[line.Line]) {
      Report(out, story, "story.pas", line.Line, Severity::Error,
             "элемента окна " + std::to_string(line.Element) +
                 " нет (есть 0..10), строка ничего не меняет: " + Quoted(story, line.Line));
      mark(line.Line);
    } else if (line.Set) {
      // A clamped value still takes the line, so it gets a warning here and no "skipped" report
      // later.
      if (line.Bounded) {
        Report(out, story, "story.pas", line.Line, Severity::Warning,
               "такого числа не покажет ни один экран (положение от -32768 до 32767, размер "
               "до 16384), окно возьмёт ближайшее допустимое: " +
                   Quoted(story, line.Line));
      }
      mark(line.Line);
    }
  }
  return used;
}

// Optimal string alignment distance, given up beyond 1: whether a and b differ by one
// letter added, dropped, changed, or two neighbours swapped.
bool OneEditApart(std::u16string_view a, std::u16string_view b) {
  // Equal strings are zero edits apart, not one. After the swap `a` is never longer. `i` is the
  // first position where the two differ. Same length: either the rest after one changed letter
  // matches, or two neighbours are swapped. "Tilte" against "Title" gives i = 2, the tails "te"
  // and "le" differ, but 'l','t' cross over and "e" == "e". One longer: one letter was added at i;
  // "Title" against "Tittle" gives i = 3 and "le" == "le".
  if (a == b) return false;
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) {
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
  }
  return a.substr(i) == b.substr(i + 1);
}

// Only Latin A..Z are folded; Cyrillic letters keep their case, so SameButCase sees only Latin
// case slips.
char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Identical words are not reported as a case slip; only words equal after folding Latin case are.
bool SameButCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size() || a == b) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Every code unit from 0x80 up counts, so Cyrillic letters belong to words.
bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'_' || c >= 0x80;
}

// The words of the story's own operators.txt worth guessing: three characters or more.
std::vector<std::u16string_view> GuessableWords(const Keywords& ops) {
  // The views point into `ops`, which must outlive the result. Keywords under three characters are
  // left out so that short words are never offered as guesses; duplicates stay.
  std::vector<std::u16string_view> words;
  for (const std::u16string& k : ops) {
    const std::u16string_view t = Trimmed(k);
    if (t.size() >= 3) words.push_back(t);
  }
  return words;
}

// A keyword that a word of the line misses by one edit ("Tittle" for "Title"), or empty.
std::string NearestKeyword(const std::vector<std::u16string_view>& words,
                           std::u16string_view line) {
  // Length differs by at most one, then one edit or a Latin case difference makes a keyword near.
  // "tITLE" and "Title" are near through SameButCase alone.
  const auto near = [](std::u16string_view t, std::u16string_view w) {
    const size_t longer = std::max(t.size(), w.size());
    const size_t shorter = std::min(t.size(), w.size());
    return longer - shorter <= 1 && (OneEditApart(t, w) || SameButCase(t, w));
  };
  // A token is one optional leading dot and the word characters after it.
  for (size_t i = 0; i < line.size();) {
    const size_t start = i;
    if (line[i] == u'.') ++i;
    while (i < line.size() && IsWordChar(line[i])) ++i;
    // A character that starts no token is stepped over, so the scan always moves forward.
    if (i == start) {
      ++i;
      continue;
    }
    const std::u16string_view token = line.substr(start, i - start);
    // "Lable1": the element's number is not part of the word.
    std::u16string_view bare = token;
    while (!bare.empty() && bare.back() >= u'0' && bare.back() <= u'9') bare.remove_suffix(1);
    // "Lable1" gives bare "Lable", which is one swap from "Label": they differ first at index 3,
    // and 'l','e' cross over.
    if (bare.size() < 3) continue;
    const auto known = [&](std::u16string_view t) {
      return std::find(words.begin(), words.end(), t) != words.end();
    };
    // A token that already is a keyword, with or without its element number, is no typo.
    if (known(token) || known(bare)) continue;
    // The first near keyword, in operators.txt order, of the first token that has one is the
    // guess.
    for (const std::u16string_view w : words) {
      if (near(token, w) || near(bare, w)) return U16ToUtf8(std::u16string(w));
    }
  }
  return {};
}

// The end mark of a text body must open its line: a line from `from` up to `to` that nearly
// is one gets a hint.
std::string AlmostEnd(const CompiledStory& story, size_t from, size_t to) {
  constexpr std::u16string_view kEnd = u"');";
  const std::vector<std::u16string>& lines = story.Model.Story;
  for (size_t i = from + 1; i < to && i < lines.size(); ++i) {
    const std::u16string_view t = Trimmed(lines[i]);
    // An indented "');" is the end mark the compiler did not take because it does not open the
    // line.
    if (t.substr(0, 3) == kEnd) {
      return "; может быть, строка " + std::to_string(i + 1) +
             " — его конец? «');» должна стоять в самом начале строки";
    }
    // Short lines only: "')" is one dropped letter from "');" (a.substr(2) and b.substr(3) are
    // both empty), so it is offered as the end mark.
    if (t.size() <= 4 && OneEditApart(t, kEnd)) {
      return "; может быть, строка " + std::to_string(i + 1) + " " + Quoted(story, i) +
             " — это «');»?";
    }
  }
  return {};
}

// A text body that runs to the end of the story, or swallows the next block's lines, lost
// its end mark.
void CheckTextBodies(const CompiledStory& story, Findings& out) {
  const CompileReport& r = story.Report;
  for (const CompileReport::TextBody& body : r.TextBodies) {
    size_t swallowed = kNoLine;
    // BlockLines must be sorted by line for upper_bound; this finds the first block line after the
    // text mark.
    auto it = std::upper_bound(
        r.BlockLines.begin(), r.BlockLines.end(), body.Start,
        [](size_t at, const CompileReport::BlockLine& line) { return at < line.Line; });
    // Only block lines with a kind count as swallowed; the first one found inside the body is
    // named.
    for (; it != r.BlockLines.end() && it->Line < body.End; ++it) {
      if (it->Kind != 0) {
        swallowed = it->Line;
        break;
      }
    }
    // Without an end line the body runs on, so the near-miss search covers every line after the
    // mark.
    if (body.End == kNoLine) {
      Report(out, story, "story.pas", body.Start, Severity::Error,
             "текст блока " + std::to_string(body.Block) +
                 " не закрыт строкой «');»: он идёт до конца файла" +
                 AlmostEnd(story, body.Start, story.Model.Story.size()));
    } else if (swallowed != kNoLine) {
      Report(out, story, "story.pas", body.Start, Severity::Error,
             "текст блока " + std::to_string(body.Block) +
                 " не закрыт строкой «');» до следующего блока: строка " +
                 std::to_string(swallowed + 1) + " и дальше до строки " +
                 std::to_string(body.End + 1) + " попадут в его текст" +
                 AlmostEnd(story, body.Start, swallowed));
    }
  }
}

}  // namespace

// Each check here reports problems with story.pas as a whole first and returns when nothing line
// by line can be checked; only then are text bodies and single lines looked at.
void CheckLines(const CompiledStory& story, Findings& out) {
  const CompileReport& r = story.Report;
  const StoryModel& model = story.Model;
  if (!story.Compiled()) {
    // The failure is tied to a line only when it came from story.pas and the compile gave a line.
    const bool onLine = story.ErrorFile == "story.pas" && r.Line != kNoLine;
    const std::string file = story.ErrorFile.empty() ? "story.pas" : story.ErrorFile;
    std::string why = InRussian(story.Error);
    // For a file that is missing or unreadable, MissingFile's explanation replaces the message,
    // with the raw error kept in parentheses.
    if (!onLine && story.FailureKind != ErrorKind::Other) {
      if (const std::string fault = MissingFile(story, file); !fault.empty()) {
        why = fault + " (" + story.Error + ")";
      }
      if (file == "map.txt" && story.FailureKind == ErrorKind::FileMissing) {
        why +=
            ": плеер читает map.txt первым, ещё до story.pas, даже когда в истории нет карты; "
            "положите в папку map.txt (хватит пустого файла)";
      }
    }
    Report(
        out, story, file, onLine ? r.Line : kNoLine, Severity::Error,
        (onLine ? "здесь история перестаёт компилироваться: " : "история не открывается: ") + why);
  }
  // With no lines of story.pas there is nothing for the line checks to look at.
  if (model.Story.empty()) {
    // The compile stopped before story.pas: it may still be missing or unreadable.
    if (!story.Compiled() && story.ErrorFile != "story.pas" && story.ErrorFile != "save.txt") {
      if (const std::string fault = MissingFile(story, "story.pas"); !fault.empty()) {
        Report(out, story, "story.pas", kNoLine, Severity::Error, fault);
      } else if (std::string unreadable = ReadFault((story.Folder / "story.pas").string());
                 !unreadable.empty()) {
        Report(out, story, "story.pas", kNoLine, Severity::Error,
               "файл story.pas не прочитать: " + InRussian(unreadable));
      }
      return;
    }
    // story.pas is there but cannot be read: said above, and the file may well hold a story.
    if (!story.Compiled() &&
        (story.ErrorFile != "story.pas" || story.FailureKind != ErrorKind::FileMissing)) {
      return;
    }
    // The story compiled without lines, or story.pas itself is missing; the filesystem tells
    // which. An error from the test counts as "no file".
    std::error_code ec;
    const bool there = std::filesystem::is_regular_file(story.Folder / "story.pas", ec);
    Report(out, story, "story.pas", kNoLine, Severity::Error,
           there ? "файл story.pas пуст" : "файла story.pas нет");
    return;
  }
  // Without the header, without a declaration that ends, or without the block-count line, no block
  // exists, so the line checks would report every line.
  if (r.Header == kNoLine) {
    Report(
        out, story, "story.pas", kNoLine, Severity::Error,
        "нет строки со словом " + WordName(story, kw::Header) + ": в истории нет ни одного блока");
    return;
  }
  if (r.StoppedAt != kNoLine) {
    Report(out, story, "story.pas", r.StoppedAt, Severity::Error,
           "в объявлении нет слова " + WordName(story, kw::Declaration) +
               ": здесь компиляция кончается, и в истории нет ни одного блока: " +
               Quoted(story, r.StoppedAt));
    return;
  }
  if (r.BlockCount == kNoLine) {
    Report(out, story, "story.pas", r.Header, Severity::Error,
           "нет строки с числом блоков, со словом " + WordName(story, kw::BlockCount) +
               ": в истории нет ни одного блока");
    return;
  }
  CheckTextBodies(story, out);
  const std::vector<bool> used = UsedLines(story, out);
  // After a failed compile only the lines before the failing one are checked, because the compiler
  // never read the rest; min also holds when r.Line is past the end.
  const size_t bodyEnd =
      story.Compiled() ? model.Story.size() : std::min(model.Story.size(), r.Line);

  // A declaration after the declarations ended declares nothing.
  if (r.DeclarationsEnd != kNoLine) {
    // Lines from the end of the declarations up to the block-count line are checked for the
    // variable type word.
    for (size_t i = r.DeclarationsEnd; i < r.BlockCount && i < model.Story.size(); ++i) {
      if (FindOperator(model.Operators, model.Story[i], kw::VariableType, 1, true) != -1) {
        Report(out, story, "story.pas", i, Severity::Error,
               "объявления переменных закончились на строке " +
                   std::to_string(r.DeclarationsEnd + 1) +
                   ", эта переменная не объявлена: " + Quoted(story, i));
      }
    }
  }
  const Keywords& ops = model.Operators;
  // The last keyword of operators.txt is the one that names a block.
  const int blockArray = static_cast<int>(ops.size()) - 1;
  const std::vector<std::u16string_view> words = GuessableWords(ops);
  // The scan starts after the block-count line, where the blocks begin.
  for (size_t i = r.BlockCount + 1; i < bodyEnd; ++i) {
    if (used[i] || MeantToSkip(ops, model.Story[i])) continue;
    const std::u16string& line = model.Story[i];
    // A line that names a block meant to give it something, which the block goes without.
    const bool blockLine = ops.size() > static_cast<size_t>(kw::MinimumCount) &&
                           HasOperator(ops, line, blockArray) &&
                           HasOperator(ops, line, kw::BlockNumberOpen);
    // The guesses come only from this story's own operators.txt.
    const std::string guess = NearestKeyword(words, line);
    // A line that names a block is an error, because the block loses it; any other unmatched line
    // is a warning.
    Report(out, story, "story.pas", i, blockLine ? Severity::Error : Severity::Warning,
           std::string(blockLine ? "строка блока не подходит ни под одно правило, и блок "
                                   "останется без неё: "
                                 : "строка не подходит ни под одно правило и будет пропущена: ") +
               Quoted(story, i) + (guess.empty() ? "" : "; может быть, «" + guess + "»?"));
  }
}
