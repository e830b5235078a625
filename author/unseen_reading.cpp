// SPDX-License-Identifier: MIT
#include "author/unseen_reading.h"

#include <algorithm>

#include "author/code_lines.h"
#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/interpreter/story_folder.h"
#include "script/session/story_session.h"

namespace fs = std::filesystem;

namespace {

// The reading begins at block `from`, with every variable at 0, as if save.txt named it: the
// story's own save.txt is not read.
void StartReadingAt(StorySession& session, const StoryModel& opened, int64_t from) {
  if (!opened.HasBlock(from)) {
    throw StoryError("Блока " + std::to_string(from) +
                     " нет в истории, начать с него нельзя: в ней блоки 0–" +
                     std::to_string(static_cast<int64_t>(opened.Blocks.size()) - 1));
  }
  ReadingState start = ModelState(opened);
  start.CurrentBlock = static_cast<int32_t>(from);
  std::fill(start.Values.begin(), start.Values.end(), 0);
  start.CurrImage.clear();
  start.CurrSound.clear();
  session.ResumeFromSave(SaveText(start, opened.Variables).Bytes);
}

}  // namespace

fs::path Normal(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
  return p;
}

UnseenReading::UnseenReading(const fs::path& root, int64_t from, FilesFound* files)
    : root_(Normal(root)), from_(from), files_(files != nullptr ? *files : ownFiles_) {}

void UnseenReading::Attach(StorySession& session) {
  session_ = &session;
  folderSeen_.clear();
}

// The window stops on a picture or sound it cannot find; the reading does the same, without
// opening them (the checker does that).
void UnseenReading::ShowPage(const PageView& page) {
  if (!page.Image.empty() && !Exists(page.Image)) {
    throw StoryError("Не найден файл рисунка «" + U16ToUtf8(page.Image) + "»");
  }
  if (page.Sound == SoundChange::Play && !Exists(page.SoundName)) {
    throw StoryError("Не найден звуковой файл «" + U16ToUtf8(page.SoundName) + "»");
  }
}

void UnseenReading::StoryOpened() {
  KeepLastPage();
  const StoryModel& opened = session_->Model();
  Counted(static_cast<int32_t>(opened.Blocks.size()));
  variables_[Folder()] = opened.Variables;
  if (!started_) {
    started_ = true;
    if (from_ >= 0) {
      StartReadingAt(*session_, opened, from_);
      return;
    }
  }
  const auto saved = saves_.find(Folder());
  if (saved == saves_.end()) return;
  // Back in a folder read before: the player would resume from the save.txt it wrote there,
  // so those bytes are read back by the player's own reader. They never touch the disk: a
  // reading cannot fail, or read another folder's save, for want of a scratch file.
  session_->ResumeFromSave(saved->second);
}

void UnseenReading::PageShown() {
  lastPage_ = ModelState(session_->Model());
  lastPage_->Folder = Folder();
}

const std::string& UnseenReading::Folder() {
  if (session_->Folder().native() != folderSeen_) {
    folderSeen_ = session_->Folder().native();
    const fs::path relative = Normal(session_->Folder()).lexically_relative(root_);
    folder_ = relative.empty() || relative == "." ? std::string() : relative.generic_string();
  }
  return folder_;
}

BlockKey UnseenReading::Here() {
  return BlockKey{Folder(), session_->Model().CurrentBlock};
}

void UnseenReading::HitPassedBlocks(int64_t b) {
  const StoryModel& model = session_->Model();
  for (size_t passed = 0; model.HasBlock(b) && passed < model.Blocks.size(); ++passed) {
    const TBlock& block = model.Blocks[static_cast<size_t>(b)];
    if (block.Format != bfCode && block.Format != bfGame) return;
    Hit(BlockKey{Folder(), static_cast<int32_t>(b)});
    if (block.Format == bfGame || block.Next.empty() || Jumps(model, b)) return;
    b = block.Next[0].N;
  }
}

void UnseenReading::KeepLastPage() {
  if (!lastPage_) return;
  const ReadingState page = *std::exchange(lastPage_, std::nullopt);
  const std::vector<VInteger>& variables = variables_[page.Folder];
  if (variables.size() != page.Values.size()) return;
  saves_[page.Folder] = SaveText(page, variables).Bytes;
}

// The files of the story do not change while it is tested: each name is looked up once.
bool UnseenReading::Exists(const std::u16string& name) {
  const auto key = std::make_pair(session_->Folder().native(), name);
  const auto known = files_.find(key);
  if (known != files_.end()) return known->second;
  const bool found = FindStoryFile(session_->Folder(), name).Found;
  files_.emplace(key, found);
  return found;
}

// Whether some line of the code block can jump (then only the run knows where it goes on),
// read once per block of a folder while its text stays.
bool UnseenReading::Jumps(const StoryModel& model, int64_t b) {
  const TBlock& block = model.Blocks[static_cast<size_t>(b)];
  auto& [text, jumps] = jumps_[std::make_pair(Folder(), b)];
  if (text.empty() || text != block.Text) {
    text = block.Text;
    const std::vector<CodeLine> lines = ReadCodeLines(model, block);
    jumps = std::any_of(lines.begin(), lines.end(), [](const CodeLine& l) { return l.Jump; });
  }
  return jumps;
}
