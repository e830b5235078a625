// SPDX-License-Identifier: MIT
#include "script/session/reading_store.h"

#include <cstdio>
#include <system_error>

#include "core/story_error.h"
#include "core/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr char kHistoryFile[] = "history.txt";
constexpr char kBookmarksFile[] = "bookmarks.txt";

// FNV-1a over the bytes of the normalized absolute path, written as 16 hex digits, so "a/./b" and
// "a/b" share a key. Links are not resolved, so two routes through a link give two keys. If
// absolute fails, the path is hashed as given.
std::string FolderKey(const fs::path& storyFolder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(storyFolder, ec);
  if (ec) absolute = storyFolder;
  uint64_t h = 14695981039346656037ULL;
  for (const char c : absolute.lexically_normal().string()) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  char key[17];
  // key holds 16 digits plus the terminator.
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(h));
  return key;
}

fs::path FolderFor(const fs::path& dataFolder, const fs::path& storyFolder) {
  // An empty result is what OnDisk takes to mean that nothing is kept on disk.
  if (dataFolder.empty()) return {};
  return dataFolder / "saves" / FolderKey(storyFolder);
}

template <class List, class ReadText>
List Load(const fs::path& file, const char* what, std::string& told, ReadText read) {
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, is an empty list rather than an
  // error.
  if (file.empty() || !fs::exists(file, ec)) return {};
  try {
    return read(ReadFileBytes(file.string()));
  } catch (const StoryError& e) {
    // Put aside, not overwritten by the next save: someone may still mend it by hand.
    fs::path aside = file;
    aside += ".damaged";
    // If the rename fails, ec makes the message leave out the aside copy, and the damaged file
    // stays where it is.
    fs::rename(file, aside, ec);
    told = std::string("Файл ") + what + " «" + file.string() + "» повреждён (" + e.what() +
           ") и не прочитан" + (ec ? "." : "; он сохранён как «" + aside.string() + "».");
    return {};
  }
}

}  // namespace

// folder_ is declared before history_ and bookmarks_, so it is set first, and their file names are
// built from it.
ReadingStore::ReadingStore(fs::path dataFolder, const fs::path& storyFolder)
    : folder_(FolderFor(dataFolder, storyFolder)),
      storyFolder_(storyFolder.string()),
      history_(folder_.empty() ? std::string() : (folder_ / kHistoryFile).string(),
               "истории страниц", false),
      bookmarks_(folder_.empty() ? std::string() : (folder_ / kBookmarksFile).string(),
                 "закладок") {}

std::vector<ResumeSnapshot> ReadingStore::LoadHistory(std::string& told) const {
  // Without a data folder, the empty path makes Load return an empty list at once.
  return Load<std::vector<ResumeSnapshot>>(OnDisk() ? folder_ / kHistoryFile : fs::path(),
                                           "истории страниц", told, ReadHistoryText);
}

std::vector<Bookmark> ReadingStore::LoadBookmarks(std::string& told) const {
  return Load<std::vector<Bookmark>>(OnDisk() ? folder_ / kBookmarksFile : fs::path(), "закладок",
                                     told, ReadBookmarksText);
}

// The story's own folder, with a note naming the story it belongs to.
bool ReadingStore::Prepare(std::string& told) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    const std::string failure = "Не удалось создать папку «" + folder_.string() +
                                "» для закладок и истории страниц: " + ec.message();
    // The same failure is told only once until a success clears it: two failing saves in a row
    // give one message, and the second returns an empty string.
    if (failure != prepareTold_) told = failure;
    prepareTold_ = failure;
    return false;
  }
  prepareTold_.clear();
  const fs::path note = folder_ / "story.txt";
  // The note is written only when it is absent; failing to write it still lets Prepare succeed.
  if (!fs::exists(note, ec)) {
    try {
      WriteFileAtomically(note.string(), storyFolder_ + "\n");
    } catch (const StoryError&) {
      // Only a note for people; the files beside it matter.
    }
  }
  return true;
}

std::string ReadingStore::SaveHistory(const std::vector<ResumeSnapshot>& history) {
  if (!OnDisk()) return {};
  std::string told;
  // Prepare runs before every save, so a folder removed during reading is made again.
  if (!Prepare(told)) return told;
  return history_.Write(HistoryText(history));
}

std::string ReadingStore::SaveBookmarks(const std::vector<Bookmark>& bookmarks) {
  if (!OnDisk()) return {};
  std::string told;
  // As for history, the folder is checked and made again before each write.
  if (!Prepare(told)) return told;
  return bookmarks_.Write(BookmarksText(bookmarks));
}
