// SPDX-License-Identifier: MIT
#include "core/save_keeper.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"

namespace {

constexpr char kUnsynced[] =
    "система не подтвердила запись на диск: при отключении питания он может пропасть.";
constexpr char kCodePage[] = "нельзя записать в save.txt (кодировка Windows-1251): ";

// Paragraphs are joined by newlines, one per line as Save promises, with no newline before the
// first.
void AddParagraph(std::string& out, const std::string& paragraph) {
  if (!out.empty()) out += '\n';
  out += paragraph;
}

// The mode bits, not access(): a reader running as root may still have made the file read-only.
bool MadeReadOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

SaveKeeper::SaveKeeper(std::string path) : path_(std::move(path)) {}

std::string SaveKeeper::FolderText() const {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(path_, ec);
  if (ec) folder = path_;
  return folder.lexically_normal().parent_path().string();
}

std::string SaveKeeper::Save(const SaveContent& save) {
  std::string told;
  // A read-only file stops the whole save, the name warnings included. Only the first such call in
  // a row returns any text.
  if (MadeReadOnly(path_)) {
    if (!readOnlyTold_) {
      readOnlyTold_ = true;
      AddParagraph(told, "Файл save.txt в папке «" + FolderText() +
                             "» защищён от записи: прогресс не сохраняется.");
    }
    return told;
  }
  // Reset on every writable call, so a file made read-only again later is told anew.
  readOnlyTold_ = false;

  const auto leftOut = [&](const std::u16string& name, const char* kind, const char* outcome) {
    // insert reports false for a name already in namesTold_, so each name is told once for the
    // keeper's life, whichever save it comes in. An empty name means nothing was left out.
    if (name.empty() || !namesTold_.insert(name).second) return;
    AddParagraph(told, std::string(kind) + " «" + U16ToUtf8(name) + "» " + kCodePage + outcome);
  };
  leftOut(save.LeftOutImage, "Имя картинки",
          "при следующем запуске страница покажет свою картинку.");
  leftOut(save.LeftOutSound, "Имя звука", "при следующем запуске страница сыграет свой звук.");
  for (const std::u16string& name : save.LeftOutVariables) {
    leftOut(name, "Имя переменной", "её значение не сохраняется.");
  }

  // The name warnings are gathered before the write, so they are told even when the write then
  // fails.
  try {
    const bool durable = WriteFileAtomically(path_, save.Bytes);
    failureTold_.clear();
    if (!durable && !unsyncedTold_) {
      AddParagraph(told, "Прогресс сохранён в папке «" + FolderText() + "», но " + kUnsynced);
    }
    // Set after the check, so the warning shows on the first unsynced write only and returns after
    // any durable one.
    unsyncedTold_ = !durable;
  } catch (const StoryError& e) {
    // Comparing the text means a new kind of failure is told at once, while the same failure on
    // every page is told once.
    if (failureTold_ != e.what()) {
      failureTold_ = e.what();
      AddParagraph(told,
                   "Не удалось сохранить прогресс в папке «" + FolderText() + "»: " + e.what());
    }
  }
  return told;
}
