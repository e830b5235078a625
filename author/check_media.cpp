// SPDX-License-Identifier: MIT
// Pictures, sounds and game-block folders: there, openable, and named as on this disk.
#include "author/check_media.h"

#include <set>
#include <string>
#include <tuple>

#include "author/story_finding.h"
#include "author/story_lines.h"
#include "core/text_rules.h"
#include "script/interpreter/story_folder.h"

namespace {

enum class Media { Picture, Sound };

// Holds references to the story and the findings, so it must not outlive them. `Seen` makes each
// name checked once per file and line; the same name on another line is checked again.
struct MediaCheck {
  const CompiledStory& Story;
  MediaProbe* Probe;
  Findings& Out;
  std::set<std::tuple<std::string, size_t, std::u16string>> Seen;  // one per line and name

  void File(Media kind, const std::u16string& name, size_t line,
            const std::string& file = "story.pas") {
    // An empty name means no file was given.
    if (name.empty() || !Seen.emplace(file, line, name).second) return;
    const char* what = kind == Media::Picture ? "картинка" : "звук";
    const std::string quoted = "«" + U16ToUtf8(name) + "»";
    const StoryFileMatch match = FindStoryFile(Story.Folder, name);
    // A missing file ends the check; the Windows spelling and the open test need the file on disk.
    if (!match.Found) {
      Report(Out, Story, file, line, Severity::Error,
             std::string(what) + " " + quoted + " не найден" + (kind == Media::Picture ? "а" : ""));
      return;
    }
    // A name found only with "\" turned into "/" or with other capitals gets a warning with the
    // spelling on disk, and is still opened below.
    if (match.Backslashes || match.OtherCase) {
      const std::string found = match.Path.lexically_relative(Story.Folder).generic_string();
      Report(Out, Story, file, line, Severity::Warning,
             std::string(what) + " " + quoted + " записан" + (kind == Media::Picture ? "а" : "") +
                 " как в Windows (" + (match.Backslashes ? "«\\» вместо «/»" : "") +
                 (match.Backslashes && match.OtherCase ? ", " : "") +
                 (match.OtherCase ? "другие заглавные буквы" : "") + "); файл на диске: «" + found +
                 "»");
    }
    // Without a probe only presence and spelling are checked.
    if (Probe == nullptr) return;
    const std::string fault =
        kind == Media::Picture ? Probe->PictureFault(match.Path) : Probe->SoundFault(match.Path);
    if (!fault.empty()) {
      Report(Out, Story, file, line, Severity::Error,
             std::string(kind == Media::Picture ? "картинку " : "звук ") + quoted +
                 " не открыть: " + InRussian(fault));
    }
  }
};

// The element line that named element e's picture last.
size_t ElementPictureLine(const CompiledStory& story, size_t e) {
  // The last matching line wins; kNoLine when no line gives element e a picture.
  size_t found = kNoLine;
  for (const CompileReport::ElementLine& line : story.Report.ElementLines) {
    if (line.Element == static_cast<int64_t>(e) &&
        FindOperator(story.Model.Operators, story.Model.Story[line.Line], kw::PictureFileProp, 1,
                     false) != -1) {
      found = line.Line;
    }
  }
  return found;
}

void CheckGame(const std::vector<CompiledStory>& tree, const CompiledStory& story, int32_t b,
               int target, Findings& out) {
  const TBlock& block = story.Model.Blocks[static_cast<size_t>(b)];
  if (block.Next.empty()) return;  // told with the choices
  const std::u16string& text = block.Next[0].S;
  const size_t line = NthKindLine(story, b, kw::Choice, 0);
  // A negative target means no folder of the tree matched the text of the choice.
  if (target < 0) {
    Report(out, story, "story.pas", line, Severity::Error,
           "блок-игра " + std::to_string(b) + ": папки «" + U16ToUtf8(text) +
               "» нет, и история начнётся заново в своей же папке");
    return;
  }
  const CompiledStory& sub = tree[static_cast<size_t>(target)];
  // += adds the written text without a separator, so the test uses the path exactly as written.
  std::filesystem::path written = story.Folder;
  written += std::filesystem::path(U16ToUtf8(text));
  std::error_code ec;
  // The folder was matched in the tree, so a failed test here means only the spelling differs.
  if (!std::filesystem::is_directory(written, ec)) {
    Report(out, story, "story.pas", line, Severity::Warning,
           "папка блока-игры «" + U16ToUtf8(text) + "» записана как в Windows; на диске она «" +
               (sub.Name.empty() ? std::string(".") : sub.Name) + "»");
  }
}

}  // namespace

void CheckMedia(const std::vector<CompiledStory>& tree, const CompiledStory& story,
                MediaProbe* probe, Findings& out) {
  const StoryModel& model = story.Model;
  // The `Seen` set starts empty for each story.
  MediaCheck check{story, probe, out, {}};
  for (size_t b = 0; b < model.Blocks.size(); ++b) {
    const TBlock& block = model.Blocks[b];
    const int64_t n = static_cast<int64_t>(b);
    // A block's picture is reported on the last picture line of that block.
    check.File(Media::Picture, block.Image, LastKindLine(story, n, kw::Picture));
    // A sound of "None" means the block has no sound.
    if (block.Sound != u"None") {
      check.File(Media::Sound, block.Sound, LastKindLine(story, n, kw::SoundMark));
    }
  }
  // The element number is the index into FLImages.
  for (size_t e = 0; e < model.FLImages.size(); ++e) {
    check.File(Media::Picture, model.FLImages[e].Picture, ElementPictureLine(story, e));
  }
  // The picture and sound the saved page resumes with (lines 5 and 6 of save.txt).
  check.File(Media::Picture, model.CurrImage, 4, "save.txt");
  if (model.CurrSound != u"None") check.File(Media::Sound, model.CurrSound, 5, "save.txt");
  // Each game block is paired with the index of its folder's story in the tree, or a negative one.
  for (const auto& [b, target] : story.Games) CheckGame(tree, story, b, target, out);
}
