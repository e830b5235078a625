// SPDX-License-Identifier: MIT
// The compiler's steps: map, keywords, story, declarations, block count, body, save file,
// and the full-screen text box. A step that finds nothing to read stops the compile quietly.
#include "script/compiler/parser.h"

#include <string>

#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"
#include "map/map_file.h"
#include "script/compiler/body_rules.h"
#include "script/compiler/compile_context.h"
#include "script/compiler/full_screen_text_box.h"

namespace {

// Far more blocks than any story has; a larger count is a broken file, not a reason to
// exhaust memory.
constexpr int64_t kMaxBlockCount = 1000000;

// The name on a declaration line ends two characters before the declaration mark. Returns
// false when the mark is missing.
bool DeclaredName(const Keywords& Operators, std::u16string_view line, std::u16string& name) {
  const int p = FirstOperator(Operators, line, kw::Declaration);
  if (p == -1) return false;
  name = CharsFromTo(line, 1, int64_t{p} - 2);
  return true;
}

// Header, block-array line and variable lines. Returns false where the compile stops.
bool ReadDeclarations(StoryModel& model, CompileReport* report) {
  const std::vector<std::u16string>& story = model.Story;
  const int h = FindStrWithOperator(model.Operators, story, kw::Header);
  if (h == -1) return false;
  const size_t header = static_cast<size_t>(h);
  if (report) report->Header = header;
  if (header + 1 >= story.size()) return false;

  std::u16string name;
  if (report) report->BlockArray = header + 1;
  if (!DeclaredName(model.Operators, story[header + 1], name)) {
    if (report) report->StoppedAt = header + 1;
    return false;
  }
  model.Operators.push_back(name);

  // A variable's index is its line's distance from the header line.
  for (size_t k = 2; header + k < story.size(); ++k) {
    const std::u16string& line = story[header + k];
    if (FindOperator(model.Operators, line, kw::VariableType, 1, true) == -1) {
      if (report) report->DeclarationsEnd = header + k;
      break;
    }
    if (report) report->Declarations.push_back(header + k);
    if (!DeclaredName(model.Operators, line, name)) {
      if (report) report->StoppedAt = header + k;
      return false;
    }
    model.Variables.resize(k + 1);
    model.Variables[k] = VInteger{name, 0};
  }
  return true;
}

// The block-count line; false when the story has none.
bool SizeBlocks(StoryModel& model, int& countLine, CompileReport* report) {
  countLine = FindStrWithOperator(model.Operators, model.Story, kw::BlockCount);
  if (countLine == -1) return false;
  if (report) report->BlockCount = report->Line = static_cast<size_t>(countLine);
  const std::u16string& line = model.Story[static_cast<size_t>(countLine)];
  const int64_t count =
      StrToInt(CharsFromTo(line, int64_t{FirstOperator(model.Operators, line, kw::Separator)} + 1,
                           int64_t{FirstOperator(model.Operators, line, kw::ArgClose)} - 1));
  if (count < 0) throw StoryError("Range check error");
  if (count > kMaxBlockCount) {
    throw StoryError("Слишком много блоков: " + std::to_string(count) + " (не больше " +
                     std::to_string(kMaxBlockCount) + ")");
  }
  model.Blocks.resize(static_cast<size_t>(count));
  for (TBlock& block : model.Blocks) block.Init(7);
  for (TElement& element : model.FLImages) element.Init();
  return true;
}

// A file that cannot be read names itself; the message stays the system's own.
template <class Read>
void Naming(const char* file, Read&& read) {
  try {
    read();
  } catch (const StoryFileError&) {
    throw;
  } catch (const StoryError& e) {
    if (!e.IsFileFailure()) throw;
    throw StoryFileError(e.what(), e.Kind(), file);
  }
}

}  // namespace

void Parser(StoryModel& model, Campaign& campaign, WindowOptions& options, CompilerHost& host,
            const std::filesystem::path& folder, CompileReport* report) {
  Naming("map.txt", [&] { MapLoad(campaign, (folder / "map.txt").string()); });
  Naming("operators.txt",
         [&] { FileToText((folder / "operators.txt").string(), model.Operators); });
  Naming("story.pas", [&] { FileToText((folder / "story.pas").string(), model.Story); });
  // A short keyword file: the missing keywords are never found, and the block-array name
  // still goes after every fixed index.
  if (model.Operators.size() < static_cast<size_t>(kw::MinimumCount)) {
    model.Operators.resize(kw::MinimumCount);
  }
  model.Variables.resize(2);
  model.Variables[0].S = u"CurrentBlock";
  model.Variables[kLevelVariable].S = u"Level";

  if (!ReadDeclarations(model, report)) return;
  int countLine = -1;
  if (!SizeBlocks(model, countLine, report)) return;

  CompileContext cx{model, options, host, report};
  for (size_t i = static_cast<size_t>(countLine) + 1; i < model.Story.size(); ++i) {
    if (report) report->Line = i;
    ApplyBodyLine(cx, i);
  }
  if (report) report->Line = CompileReport::kNone;
  Naming("save.txt", [&] { BLoad(model, (folder / "save.txt").string()); });
  if (options.FullScreen) PlaceFullScreenTextBox(model, host);
}
