// SPDX-License-Identifier: MIT
#include "author/story_lines.h"

#include <algorithm>

#include "core/text_rules.h"

namespace {

// Quoted cuts longer lines to kQuoteLength - 1 characters plus "…", so a quote never exceeds 60
// characters.
constexpr size_t kQuoteLength = 60;

// A negative block number or one past the index gets a static empty list. Callers then loop zero
// times and keep a reference that stays valid.
const std::vector<size_t>& Entries(const std::vector<std::vector<size_t>>& index, int64_t b) {
  static const std::vector<size_t> kNothing;
  if (b < 0 || static_cast<size_t>(b) >= index.size()) return kNothing;
  return index[static_cast<size_t>(b)];
}

}  // namespace

size_t FirstLineOf(const CompiledStory& story, int64_t b) {
  const std::vector<size_t>& lines = Entries(story.LinesOfBlock, b);
  return lines.empty() ? kNoLine : story.Report.BlockLines[lines.front()].Line;
}

// Counts from zero, and nth is decremented only on lines of the right kind, because the &&
// short-circuits. With nth = 1, the first match turns it to 0 and the second match is returned.
size_t NthKindLine(const CompiledStory& story, int64_t b, int kind, size_t nth) {
  for (const size_t k : Entries(story.LinesOfBlock, b)) {
    const CompileReport::BlockLine& line = story.Report.BlockLines[k];
    if (line.Kind == kind && nth-- == 0) return line.Line;
  }
  return kNoLine;
}

// Scans every line of the block and keeps the last hit. A line counts if its own kind matches or
// if the kind is among its Marks.
size_t LastKindLine(const CompiledStory& story, int64_t b, int kind) {
  size_t found = kNoLine;
  for (const size_t k : Entries(story.LinesOfBlock, b)) {
    const CompileReport::BlockLine& line = story.Report.BlockLines[k];
    if (line.Kind == kind ||
        std::find(line.Marks.begin(), line.Marks.end(), kind) != line.Marks.end()) {
      found = line.Line;
    }
  }
  return found;
}

size_t TextLineOf(const CompiledStory& story, int64_t b, size_t t) {
  const StoryModel& model = story.Model;
  for (const size_t k : Entries(story.TextsOfBlock, b)) {
    const CompileReport::TextBody& body = story.Report.TextBodies[k];
    const size_t end = std::min(body.End, model.Story.size());
    for (size_t i = body.Start + 1; i < end; ++i) {
      // A line with the paragraph mark adds an empty line before itself.
      const size_t lines =
          FindOperator(model.Operators, model.Story[i], kw::Paragraph, 1, false) != -1 ? 2 : 1;
      if (t < lines) return i;
      t -= lines;
    }
  }
  return kNoLine;
}

// Reads the number written between the last separator and the closing bracket after it. That
// number is used only if it wraps to the stored 16-bit value, so a written 70000 explains a stored
// 4464; anything else falls back to the stored number.
std::string ChoiceTargetText(const CompiledStory& story, size_t line, uint16_t stored) {
  const std::string fallback = std::to_string(stored);
  if (line >= story.Model.Story.size()) return fallback;
  const Keywords& ops = story.Model.Operators;
  const std::u16string& L = story.Model.Story[line];
  int64_t v = 0;
  // Each search starts just past the previous hit. v ends at the last separator, or stays 0 when
  // there is none.
  for (int found = FindOperator(ops, L, kw::Separator, v + 1, false); found != -1;
       found = FindOperator(ops, L, kw::Separator, v + 1, false)) {
    v = found;
  }
  const int64_t w = FindOperator(ops, L, kw::ArgClose, v, false);
  int32_t written = 0;
  if (!TryStrToInt(CharsFromTo(L, v + 1, w - 1), written)) return fallback;
  if (static_cast<uint16_t>(static_cast<uint32_t>(written)) != stored) return fallback;
  return std::to_string(written);
}

// Gives "«word» (слово k)", or just "слово k" when k is outside the operator table or names an
// empty entry.
std::string WordName(const CompiledStory& story, int k) {
  const Keywords& ops = story.Model.Operators;
  const std::string number = "слово " + std::to_string(k);
  if (k < 0 || static_cast<size_t>(k) >= ops.size() || ops[static_cast<size_t>(k)].empty()) {
    return number;
  }
  return "«" + U16ToUtf8(ops[static_cast<size_t>(k)]) + "» (" + number + ")";
}

// Leading spaces and tabs and trailing spaces, tabs and carriage returns are stripped. A line
// index past the story gives «».
std::string Quoted(const CompiledStory& story, size_t line) {
  if (line >= story.Model.Story.size()) return "«»";
  std::u16string text = story.Model.Story[line];
  const size_t from = text.find_first_not_of(u" \t");
  text = from == std::u16string::npos ? u"" : text.substr(from);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r')) {
    text.pop_back();
  }
  if (text.size() > kQuoteLength) text = text.substr(0, kQuoteLength - 1) + u"…";
  return "«" + U16ToUtf8(text) + "»";
}
